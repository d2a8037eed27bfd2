#pragma once

#include "workspace/TreeNode.h"

#include <QString>
#include <vector>

namespace workspace {

// A tree of the left pane (the file tree, the structure view) as the
// workspace commands fill and read it.
class NodeView {
public:
    virtual ~NodeView() = default;
    virtual void clear() = 0;
    // Adds nodes[from..], each under the node whose key is its parent key
    // (top level when that is empty).
    virtual void append(const std::vector<TreeNode>& nodes, size_t from = 0) = 0;
    // The key of the current node; empty when none is selected.
    virtual QString currentKey() const = 0;

    void fill(const std::vector<TreeNode>& nodes) {
        clear();
        append(nodes);
    }
};

} // namespace workspace
