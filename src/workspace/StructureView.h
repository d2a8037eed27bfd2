#pragma once

#include "workspace/TreeNode.h"

#include <QString>
#include <vector>

namespace workspace {

class Workspace;

// The structure view's nodes for a loaded workspace: the group nodes "G",
// "C", "H" and "U" always, then one node per structure of each listed
// source and header file, keyed by path, "-" and position; structures of
// other sources at the top level. Files that cannot be read add nothing.
std::vector<TreeNode> structureViewNodes(const Workspace& workspace);

// A structure node's key: the file path, "-" and the 1-based position.
QString structureKey(const QString& file, qsizetype position);
// Splits a structure key at its last "-"; false for a key that is not one.
bool splitStructureKey(const QString& key, QString* file, qsizetype* position);

} // namespace workspace
