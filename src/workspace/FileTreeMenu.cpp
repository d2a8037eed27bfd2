#include "workspace/FileTreeMenu.h"

#include "workspace/WorkspaceCommands.h"
#include "workspace/WorkspaceGroup.h"

#include <QKeyEvent>
#include <QMenu>
#include <QTreeWidget>

namespace workspace {

namespace {

QString caption(WorkspaceGroup group) {
    const QString text = groupInfo(group).treeText;
    return text.isEmpty() ? QStringLiteral("Other Sources") : text;
}

} // namespace

FileTreeMenu::FileTreeMenu(QTreeWidget& tree, WorkspaceCommands& commands)
    : tree(tree), commands(commands) {
    tree.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&tree, &QWidget::customContextMenuRequested, this, &FileTreeMenu::showMenu);
    tree.installEventFilter(this);
}

bool FileTreeMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &tree && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
        !commands.moveTargets().isEmpty()) {
        commands.Code1_Remove();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Shown without waiting for it, so nothing runs inside a loop of its own.
void FileTreeMenu::showMenu(const QPoint& at) {
    QTreeWidgetItem* item = tree.itemAt(at);
    if (!item)
        return;
    tree.setCurrentItem(item);
    const QList<WorkspaceGroup> targets = commands.moveTargets();
    if (targets.isEmpty())
        return; // a group node
    auto* menu = new QMenu(&tree);
    menu->setObjectName(QStringLiteral("mnuFileTree"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("Remove from Workspace"), &commands,
                    &WorkspaceCommands::Code1_Remove);
    QMenu* moveTo = menu->addMenu(QStringLiteral("Move to"));
    for (WorkspaceGroup group : targets)
        moveTo->addAction(caption(group), &commands,
                          [this, group] { commands.Code1_MoveTo(group); });
    menu->popup(tree.viewport()->mapToGlobal(at));
}

} // namespace workspace
