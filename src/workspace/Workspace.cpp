#include "workspace/Workspace.h"

#include "platform/Paths.h"
#include "workspace/WorkspaceFile.h"

namespace workspace {

namespace {

QString fileNameOf(const QString& file) {
    return file.mid(platform::lastSeparator(file) + 1);
}

} // namespace

Workspace::Workspace()
    : lists{WorkspaceList(groupInfo(WorkspaceGroup::Game).capacity),
            WorkspaceList(groupInfo(WorkspaceGroup::Cgame).capacity),
            WorkspaceList(groupInfo(WorkspaceGroup::Ui).capacity),
            WorkspaceList(groupInfo(WorkspaceGroup::Header).capacity),
            WorkspaceList(groupInfo(WorkspaceGroup::Resource).capacity),
            WorkspaceList(groupInfo(WorkspaceGroup::Source).capacity)} {}

bool Workspace::LoadWorkspace(const QString& file) {
    CloseWorkspace();
    std::vector<WorkspaceEntry> entries;
    if (!readWorkspaceFile(file, &entries))
        return false;
    for (const WorkspaceEntry& entry : entries) {
        if (addEntry(entry.group, entry.path) != AddResult::Added) {
            CloseWorkspace();
            return false;
        }
    }
    path = file;
    open = true;
    return true;
}

bool Workspace::NewWorkspace(const QString& file) {
    CloseWorkspace();
    if (!CreateWorkspaceFile(file))
        return false;
    path = file;
    open = true;
    return true;
}

bool Workspace::hasTreeNode(const QString& key) const {
    if (contains(key))
        return true;
    for (const WorkspaceGroupInfo& info : workspaceGroups())
        if (!info.treeKey.isEmpty() && info.treeKey == key && files(info.group).count() > 0)
            return true;
    return false;
}

Workspace::AddResult Workspace::addEntry(WorkspaceGroup group, const QString& file) {
    WorkspaceList& list = lists[static_cast<size_t>(group)];
    const WorkspaceGroupInfo& info = groupInfo(group);
    const bool newGroupNode = list.count() == 0 && !info.treeKey.isEmpty();
    // Files and group nodes share the tree's keys: a file named like a group
    // key ("G") must not stand beside or under that group's node.
    if (hasTreeNode(file) || (newGroupNode && (file == info.treeKey || hasTreeNode(info.treeKey))))
        return AddResult::AlreadyListed;
    if (list.isFull())
        return AddResult::GroupFull;
    if (newGroupNode)
        treeNodes.push_back({info.treeKey, QString(), info.treeText, GroupImage});
    treeNodes.push_back({file, info.treeKey, fileNameOf(file), FileImage});
    list.append(file);
    listed.insert(file);
    return AddResult::Added;
}

bool Workspace::AppendWorkspaceEntry(WorkspaceGroup group, const QString& file) const {
    return open && appendEntryToFile(path, group, file);
}

void Workspace::CloseWorkspace() {
    for (WorkspaceList& list : lists)
        list.clear();
    listed.clear();
    treeNodes.clear();
    path.clear();
    open = false;
}

} // namespace workspace
