#pragma once

#include <QObject>

class QPoint;
class QTreeWidget;
class WorkspaceCommands;

namespace workspace {

// The file tree's context menu on a file node, "Remove from Workspace" and
// "Move to" the other groups, and its Delete key. Made and owned by whoever
// owns the commands, it must end before they do.
class FileTreeMenu : public QObject {
    Q_OBJECT
public:
    FileTreeMenu(QTreeWidget& tree, WorkspaceCommands& commands);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMenu(const QPoint& at);

    QTreeWidget& tree;
    WorkspaceCommands& commands;
};

} // namespace workspace
