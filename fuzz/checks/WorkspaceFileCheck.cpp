#include "checks/WorkspaceFileCheck.h"

#include "checks/CheckFiles.h"
#include "platform/TextFile.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceFile.h"

#include <QSet>

namespace fuzz {

using namespace workspace;

namespace {

QByteArray lines(const char* key, int count, const char* folder) {
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += QByteArray(key) + folder + "\\f" + QByteArray::number(i) + ".c\r\n";
    return text;
}

} // namespace

QList<QByteArray> WorkspaceFileCheck::seeds() {
    return readFiles(sourceFolder(QStringLiteral("tests/workspace/golden")),
                     QStringLiteral("*.tws")) +
           QList<QByteArray>{
               "\r\n",
               "GAME=c:\\mymod\\game\\g_main.c\r\nCAME=c:\\mymod\\cgame\\cg_main.c\r\n"
               "HEAD=c:\\mymod\\game\\q_shared.h\r\n\r\n",
               "GAME=/home/me/my mod/game/g_main.c\nUSER=/home/me/my mod/ui/ui_main.c\n"
               "RESC=/home/me/my mod/win32/mod.rc\nSOUR=/home/me/my mod/src/main.c\n\n",
               "GAME=  c:\\m\\game\\a.c "
               "\r\nGAME=\r\n\r\ngame=c:\\m\\b.c\r\nSOUR=c:\\m\\caf\xe9.c\r\n"
               "SOUR=c:\\m\\\xc3\xa9t\xc3\xa9.c\r\nHEAD=c:\\m\\a.h",
               lines("GAME=", 51, "c:\\m\\game") + lines("HEAD=", 3, "c:\\m\\game") + "\r\n",
               lines("CAME=", 4, "c:\\m\\cgame") + lines("SOUR=", 2, "c:\\m\\cgame") + "\r\n",
               "GAME=c:\\m\\game\\a.c\r\nSOUR=c:\\m\\game\\a.c\r\n\r\n",
           };
}

QList<QByteArray> WorkspaceFileCheck::tokens() {
    return {
        "GAME=",
        "CAME=",
        "USER=",
        "HEAD=",
        "RESC=",
        "SOUR=",
        "game=",
        "\r\n",
        "\n",
        "\r",
        " ",
        "\t",
        "\\",
        "/",
        "=",
        "G",
        "C",
        "H",
        "U",
        "R",
        "c:",
        ".c",
        ".h",
        "\xe9",
        "\xff",
        "\x81",
        "\xc3",
        "\xa9",
        QByteArray("\0", 1),
        "GAME=G\r\n",
    };
}

namespace {

bool closedAndEmpty(const Workspace& ws) {
    if (ws.WrkspcOpen() || !ws.WrkspcPath().isEmpty() || !ws.fileTreeNodes().empty())
        return false;
    for (const WorkspaceGroupInfo& info : workspaceGroups())
        if (ws.files(info.group).count() != 0)
            return false;
    return true;
}

std::optional<WorkspaceGroup> groupOfNode(const TreeNode& node) {
    for (const WorkspaceGroupInfo& info : workspaceGroups())
        if (node.parentKey == info.treeKey)
            return info.group;
    return std::nullopt;
}

// The file nodes of one group in tree order.
QStringList treeFiles(const Workspace& ws, WorkspaceGroup group) {
    QStringList files;
    for (const TreeNode& node : ws.fileTreeNodes())
        if (node.image == FileImage && groupOfNode(node) == group)
            files << node.key;
    return files;
}

QString treeFault(const Workspace& ws) {
    QSet<QString> keys;
    QSet<QString> groups;
    for (const TreeNode& node : ws.fileTreeNodes()) {
        if (keys.contains(node.key))
            return QStringLiteral("tree key %1 twice").arg(node.key);
        keys.insert(node.key);
        if (node.image == GroupImage)
            groups.insert(node.key);
        else if (!node.parentKey.isEmpty() && !groups.contains(node.parentKey))
            return QStringLiteral("%1 has no group node %2 before it")
                .arg(node.key, node.parentKey);
    }
    for (const WorkspaceGroupInfo& info : workspaceGroups()) {
        const WorkspaceList& list = ws.files(info.group);
        if (list.count() > list.capacity() || list.paths() != treeFiles(ws, info.group))
            return QStringLiteral("list %1 differs from its tree group").arg(info.fileKey);
    }
    return {};
}

// Writes the model as Add File(s) does, entry by entry, and loads the result.
QString rewriteFault(const Workspace& loaded, const QString& file) {
    // Add File(s) refuses such a path by name rather than write it back
    // changed, so there is nothing to compare.
    for (const TreeNode& node : loaded.fileTreeNodes())
        if (node.image == FileImage && !canStorePath(node.key))
            return {};
    Workspace written;
    if (!written.NewWorkspace(file))
        return QStringLiteral("cannot create a workspace");
    for (const TreeNode& node : loaded.fileTreeNodes()) {
        if (node.image != FileImage)
            continue;
        const WorkspaceGroup group = *groupOfNode(node);
        if (written.addEntry(group, node.key) != Workspace::AddResult::Added ||
            !written.AppendWorkspaceEntry(group, node.key))
            return QStringLiteral("cannot add %1 again").arg(node.key);
    }
    Workspace again;
    if (!again.LoadWorkspace(file))
        return QStringLiteral("what the program wrote does not load");
    if (again.fileTreeNodes() != loaded.fileTreeNodes())
        return QStringLiteral("what the program wrote loads as another tree");
    for (const WorkspaceGroupInfo& info : workspaceGroups())
        if (again.files(info.group).paths() != loaded.files(info.group).paths())
            return QStringLiteral("what the program wrote loads as other lists");
    return {};
}

bool sameEntries(const std::vector<WorkspaceEntry>& a, const std::vector<WorkspaceEntry>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].group != b[i].group || a[i].path != b[i].path)
            return false;
    return true;
}

QString textFault(const QByteArray& input) {
    const std::vector<WorkspaceEntry> entries =
        parseWorkspaceText(platform::decodeSystemText(input));
    QString text = QStringLiteral("\r\n");
    for (const WorkspaceEntry& entry : entries)
        text = workspaceTextWithEntry(text, entry.group, entry.path);
    if (!sameEntries(parseWorkspaceText(text), entries))
        return QStringLiteral("entries written as text read back differently");
    return {};
}

} // namespace

WorkspaceFileCheck::WorkspaceFileCheck()
    : dir(scratchTemplate()), input(dir.filePath(QStringLiteral("fuzz.tws"))),
      rewritten(dir.filePath(QStringLiteral("rewritten.tws"))) {}

QString WorkspaceFileCheck::operator()(const QByteArray& bytes, Choices&) {
    if (!writeFile(input, bytes))
        return QStringLiteral("cannot write the input file");
    Workspace ws;
    const bool loaded = ws.LoadWorkspace(input);
    if (loaded != ws.WrkspcOpen())
        return QStringLiteral("the load's answer differs from WrkspcOpen");
    if (!loaded)
        return closedAndEmpty(ws) ? textFault(bytes)
                                  : QStringLiteral("a failed load left the model filled");
    ++opened;
    if (ws.WrkspcPath() != input)
        return QStringLiteral("WrkspcPath is not the loaded file");
    QString fault = treeFault(ws);
    if (fault.isEmpty())
        fault = rewriteFault(ws, rewritten);
    return fault.isEmpty() ? textFault(bytes) : fault;
}

} // namespace fuzz
