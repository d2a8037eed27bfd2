#include "workspace/WorkspaceGroup.h"

namespace workspace {

const std::array<WorkspaceGroupInfo, 6>& workspaceGroups() {
    static const std::array<WorkspaceGroupInfo, 6> groups = {{
        {WorkspaceGroup::Game, QStringLiteral("GAME="), QStringLiteral("G"), QStringLiteral("Game"),
         51},
        {WorkspaceGroup::Cgame, QStringLiteral("CAME="), QStringLiteral("C"),
         QStringLiteral("CGame"), 51},
        {WorkspaceGroup::Ui, QStringLiteral("USER="), QStringLiteral("U"), QStringLiteral("UI"),
         51},
        {WorkspaceGroup::Header, QStringLiteral("HEAD="), QStringLiteral("H"),
         QStringLiteral("Headers"), 61},
        {WorkspaceGroup::Resource, QStringLiteral("RESC="), QStringLiteral("R"),
         QStringLiteral("Resources"), 51},
        {WorkspaceGroup::Source, QStringLiteral("SOUR="), QString(), QString(), 51},
    }};
    return groups;
}

const WorkspaceGroupInfo& groupInfo(WorkspaceGroup group) {
    return workspaceGroups()[static_cast<size_t>(group)];
}

std::optional<WorkspaceGroup> groupOfLine(const QString& line) {
    for (const WorkspaceGroupInfo& info : workspaceGroups())
        if (line.startsWith(info.fileKey, Qt::CaseSensitive))
            return info.group;
    return std::nullopt;
}

bool isGroupNodeKey(const QString& key) {
    for (const WorkspaceGroupInfo& info : workspaceGroups())
        if (!info.treeKey.isEmpty() && key == info.treeKey)
            return true;
    return false;
}

} // namespace workspace
