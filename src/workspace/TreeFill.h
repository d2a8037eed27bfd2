#pragma once

#include "workspace/TreeNode.h"

#include <QString>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace workspace {

// Item data roles that carry a node's key and image index.
inline constexpr int kNodeKeyRole = 0x0100;   // Qt::UserRole
inline constexpr int kNodeImageRole = 0x0101; // Qt::UserRole + 1

// Adds nodes[from..] to the tree, each under the node whose key is its
// parent key (top level when that is empty); groups open to show them.
void appendTreeNodes(QTreeWidget* tree, const std::vector<TreeNode>& nodes, size_t from = 0);
// Empties the tree and fills it with the nodes.
void fillTree(QTreeWidget* tree, const std::vector<TreeNode>& nodes);
// The key of the tree's current node; empty when none is selected.
QString currentNodeKey(const QTreeWidget* tree);

} // namespace workspace
