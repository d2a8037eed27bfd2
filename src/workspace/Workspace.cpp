#include "workspace/Workspace.h"

#include "platform/Paths.h"
#include "workspace/WorkspaceFile.h"

#include <algorithm>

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

bool Workspace::LoadWorkspace(const QString& file, QString* readError) {
    CloseWorkspace();
    std::vector<WorkspaceEntry> entries;
    if (!readWorkspaceFile(file, &entries, readError))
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

std::optional<WorkspaceGroup> Workspace::groupOf(const QString& file) const {
    if (!contains(file))
        return std::nullopt;
    for (const WorkspaceGroupInfo& info : workspaceGroups())
        if (files(info.group).paths().contains(file))
            return info.group;
    return std::nullopt;
}

Workspace::ChangeResult Workspace::RemoveWorkspaceEntry(const QString& file, QString* error) {
    if (!open || !groupOf(file))
        return ChangeResult::NotListed;
    if (!rewriteWorkspaceFile(
            path, [&](const QString& text) { return workspaceTextWithout(text, file); }, error))
        return ChangeResult::NotWritten;
    std::vector<std::pair<WorkspaceGroup, QString>> entries = entriesInFileOrder();
    entries.erase(std::find_if(entries.begin(), entries.end(),
                               [&](const auto& entry) { return entry.second == file; }));
    rebuild(entries);
    return ChangeResult::Changed;
}

Workspace::ChangeResult Workspace::MoveWorkspaceEntry(const QString& file, WorkspaceGroup group,
                                                      QString* error) {
    const std::optional<WorkspaceGroup> from = groupOf(file);
    if (!open || !from)
        return ChangeResult::NotListed;
    if (*from == group)
        return ChangeResult::Changed;
    if (files(group).isFull())
        return ChangeResult::GroupFull;
    if (!rewriteWorkspaceFile(
            path, [&](const QString& text) { return workspaceTextWithGroup(text, file, group); },
            error))
        return ChangeResult::NotWritten;
    std::vector<std::pair<WorkspaceGroup, QString>> entries = entriesInFileOrder();
    for (auto& entry : entries)
        if (entry.second == file)
            entry.first = group;
    rebuild(entries);
    return ChangeResult::Changed;
}

// The file nodes were made in the order of the file's lines.
std::vector<std::pair<WorkspaceGroup, QString>> Workspace::entriesInFileOrder() const {
    std::vector<std::pair<WorkspaceGroup, QString>> entries;
    for (const TreeNode& node : treeNodes)
        if (!isGroupNodeKey(node.key))
            entries.emplace_back(*groupOf(node.key), node.key);
    return entries;
}

void Workspace::rebuild(const std::vector<std::pair<WorkspaceGroup, QString>>& entries) {
    for (WorkspaceList& list : lists)
        list.clear();
    listed.clear();
    treeNodes.clear();
    for (const auto& [group, file] : entries)
        addEntry(group, file);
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
