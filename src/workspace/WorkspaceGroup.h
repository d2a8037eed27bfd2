#pragma once

#include <QString>
#include <array>
#include <optional>

namespace workspace {

// The six groups of a workspace, in the order of the workspace table.
enum class WorkspaceGroup { Game, Cgame, Ui, Header, Resource, Source };

struct WorkspaceGroupInfo {
    WorkspaceGroup group;
    QString fileKey;  // "GAME=" ...: the line prefix in the workspace file
    QString treeKey;  // "G" ...: the group node's key; empty for top-level sources
    QString treeText; // "Game" ...
    int capacity;
};

const std::array<WorkspaceGroupInfo, 6>& workspaceGroups();
const WorkspaceGroupInfo& groupInfo(WorkspaceGroup group);
// The group whose five-character key begins the line (compared exactly).
std::optional<WorkspaceGroup> groupOfLine(const QString& line);
// One of the group node keys "G", "C", "U", "H", "R".
bool isGroupNodeKey(const QString& key);

} // namespace workspace
