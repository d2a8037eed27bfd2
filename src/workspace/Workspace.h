#pragma once

#include "workspace/TreeNode.h"
#include "workspace/WorkspaceGroup.h"
#include "workspace/WorkspaceList.h"

#include <QSet>
#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace workspace {

// The open workspace: its file's path, the six lists and the file tree's
// nodes. It is either open and complete, or closed and empty.
class Workspace {
public:
    enum class AddResult { Added, AlreadyListed, GroupFull };
    enum class ChangeResult { Changed, NotListed, GroupFull, NotWritten };

    Workspace();

    const QString& WrkspcPath() const { return path; }
    bool WrkspcOpen() const { return open; }

    const WorkspaceList& files(WorkspaceGroup group) const {
        return lists[static_cast<size_t>(group)];
    }
    const WorkspaceList& GameFiles() const { return files(WorkspaceGroup::Game); }
    const WorkspaceList& CgameFiles() const { return files(WorkspaceGroup::Cgame); }
    const WorkspaceList& UiFiles() const { return files(WorkspaceGroup::Ui); }
    const WorkspaceList& HeaderFiles() const { return files(WorkspaceGroup::Header); }
    const WorkspaceList& ResourceFiles() const { return files(WorkspaceGroup::Resource); }
    const WorkspaceList& SourceFiles() const { return files(WorkspaceGroup::Source); }
    qint16 GameCount() const { return GameFiles().count(); }
    qint16 CgameCount() const { return CgameFiles().count(); }
    qint16 UiCount() const { return UiFiles().count(); }
    qint16 HeaderCount() const { return HeaderFiles().count(); }
    qint16 ResourceCount() const { return ResourceFiles().count(); }
    qint16 SourceCount() const { return SourceFiles().count(); }

    // A path is listed at most once in the whole workspace.
    bool contains(const QString& file) const { return listed.contains(file); }
    // The file tree in the order its nodes were created.
    const std::vector<TreeNode>& fileTreeNodes() const { return treeNodes; }

    // Replaces the model by the file's entries. A file that cannot be read,
    // a full group or a path listed twice leaves the model closed and empty;
    // *readError says why a file could not be read at all.
    bool LoadWorkspace(const QString& file, QString* readError = nullptr);
    // Writes an empty workspace file and opens it.
    bool NewWorkspace(const QString& file);
    // Puts one path into its list and the file tree (not into the file). A
    // path that is already the key of a tree node counts as listed.
    AddResult addEntry(WorkspaceGroup group, const QString& file);
    // Adds the entry to the file at WrkspcPath.
    bool AppendWorkspaceEntry(WorkspaceGroup group, const QString& file) const;
    // The group a listed path is in.
    std::optional<WorkspaceGroup> groupOf(const QString& file) const;
    // Takes the entry out of the file at WrkspcPath (rewritten whole,
    // atomically), then out of its list and the file tree, where a group
    // left empty loses its node. Nothing changes when the file cannot be
    // written (*error says why).
    ChangeResult RemoveWorkspaceEntry(const QString& file, QString* error);
    // The same for putting the entry into another group: its line keeps its
    // place in the file with the group's key, so the lists keep file order.
    ChangeResult MoveWorkspaceEntry(const QString& file, WorkspaceGroup group, QString* error);
    void CloseWorkspace();

private:
    std::vector<std::pair<WorkspaceGroup, QString>> entriesInFileOrder() const;
    // Lists and tree made anew from the entries in file order.
    void rebuild(const std::vector<std::pair<WorkspaceGroup, QString>>& entries);
    bool hasTreeNode(const QString& key) const;

    std::array<WorkspaceList, 6> lists;
    QSet<QString> listed;
    std::vector<TreeNode> treeNodes;
    QString path;
    bool open = false;
};

} // namespace workspace
