#pragma once

#include "workspace/NodeView.h"

#include <QIcon>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace workspace {

// Item data roles that carry a node's key and image index.
inline constexpr int kNodeKeyRole = 0x0100;   // Qt::UserRole
inline constexpr int kNodeImageRole = 0x0101; // Qt::UserRole + 1

// A node view shown in a tree widget; each node's image index is drawn by
// the picture function.
class TreeWidgetView : public NodeView {
public:
    TreeWidgetView(QTreeWidget& tree, std::function<QIcon(int)> picture);

    void clear() override;
    // Groups open to show the nodes added to them.
    void append(const std::vector<TreeNode>& nodes, size_t from = 0) override;
    QString currentKey() const override;

private:
    QTreeWidgetItem* topLevelWithKey(const QString& key) const;

    QTreeWidget& tree;
    std::function<QIcon(int)> picture;
};

} // namespace workspace
