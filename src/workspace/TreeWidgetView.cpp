#include "workspace/TreeWidgetView.h"

#include <QHash>
#include <QTreeWidget>

namespace workspace {

static_assert(kNodeKeyRole == Qt::UserRole && kNodeImageRole == Qt::UserRole + 1);

TreeWidgetView::TreeWidgetView(QTreeWidget& tree, std::function<QIcon(int)> picture)
    : tree(tree), picture(std::move(picture)) {}

void TreeWidgetView::clear() {
    tree.clear();
}

QTreeWidgetItem* TreeWidgetView::topLevelWithKey(const QString& key) const {
    for (int i = tree.topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* item = tree.topLevelItem(i);
        if (item->data(0, kNodeKeyRole).toString() == key)
            return item;
    }
    return nullptr;
}

void TreeWidgetView::append(const std::vector<TreeNode>& nodes, size_t from) {
    QHash<int, QIcon> images;
    for (size_t i = from; i < nodes.size(); ++i) {
        const TreeNode& node = nodes[i];
        QTreeWidgetItem* parent =
            node.parentKey.isEmpty() ? nullptr : topLevelWithKey(node.parentKey);
        auto* item = new QTreeWidgetItem(QStringList(node.text));
        item->setData(0, kNodeKeyRole, node.key);
        item->setData(0, kNodeImageRole, node.image);
        if (!images.contains(node.image))
            images.insert(node.image, picture(node.image));
        item->setIcon(0, images.value(node.image));
        item->setToolTip(0, node.key);
        if (!parent) {
            tree.addTopLevelItem(item);
            continue;
        }
        parent->addChild(item);
        // A file just added to a group shows.
        parent->setExpanded(true);
    }
}

QString TreeWidgetView::currentKey() const {
    const QTreeWidgetItem* item = tree.currentItem();
    return item ? item->data(0, kNodeKeyRole).toString() : QString();
}

} // namespace workspace
