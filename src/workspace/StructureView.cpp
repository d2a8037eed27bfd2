#include "workspace/StructureView.h"

#include "workspace/StructureScan.h"
#include "workspace/Workspace.h"

#include <QSet>

namespace workspace {

QString structureKey(const QString& file, qsizetype position) {
    return file + '-' + QString::number(position);
}

bool splitStructureKey(const QString& key, QString* file, qsizetype* position) {
    const qsizetype dash = key.lastIndexOf('-');
    if (dash <= 0)
        return false;
    bool number = false;
    const qlonglong value = key.mid(dash + 1).toLongLong(&number);
    if (!number || value < 1)
        return false;
    *file = key.left(dash);
    *position = qsizetype(value);
    return true;
}

std::vector<TreeNode> structureViewNodes(const Workspace& workspace) {
    static const WorkspaceGroup order[] = {WorkspaceGroup::Game, WorkspaceGroup::Cgame,
                                           WorkspaceGroup::Header, WorkspaceGroup::Ui,
                                           WorkspaceGroup::Source};
    std::vector<TreeNode> nodes;
    QSet<QString> keys;
    for (WorkspaceGroup group : order) {
        const WorkspaceGroupInfo& info = groupInfo(group);
        if (!info.treeKey.isEmpty())
            nodes.push_back({info.treeKey, QString(), info.treeText, GroupImage});
        for (const QString& file : workspace.files(group).paths()) {
            QString text;
            if (!readTextForScan(file, &text))
                continue;
            for (const StructureDecl& decl : scanStructures(text)) {
                const QString key = structureKey(file, decl.position);
                if (keys.contains(key))
                    continue;
                keys.insert(key);
                nodes.push_back({key, info.treeKey, decl.name, StructureImage});
            }
        }
    }
    return nodes;
}

} // namespace workspace
