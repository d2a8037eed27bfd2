#include "workspace/StructureScan.h"
#include "workspace/StructureView.h"
#include "workspace/Workspace.h"

#include "workspace/QtPrint.h"
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace workspace;

namespace workspace {
void PrintTo(const StructureDecl& d, std::ostream* os) {
    *os << d.position << ":" << d.name.toStdString();
}
void PrintTo(const TreeNode& n, std::ostream* os) {
    *os << "{" << n.key.toStdString() << ", " << n.parentKey.toStdString() << ", "
        << n.text.toStdString() << ", " << n.image << "}";
}
} // namespace workspace

namespace {

QString fixture(const char* relative) {
    return QStringLiteral(TARNWIX_FIXTURES_DIR "/minimod-ws/") + relative;
}

} // namespace

TEST(StructureScan, ScanTable) {
    struct Case {
        const char* name;
        QString text;
        std::vector<StructureDecl> found;
    } cases[] = {
        {"plain", "int a;\r\ntypedef struct {\r\n\tint x;\r\n} point_t;\r\n", {{9, "point_t"}}},
        {"two in a row",
         "typedef struct { int a; } a_t;typedef struct { int b; } b_t;",
         {{1, "a_t"}, {31, "b_t"}}},
        {"forward declaration takes the next body's name",
         "typedef struct s_s s_t;\r\nint v;\r\ntypedef struct { int q; } q_t;\r\ntypedef struct "
         "{ int r; } r_t;",
         {{1, "q_t"}, {66, "r_t"}}},
        {"nested braces: the first } ends the body",
         "typedef struct { struct { int x; } inner; int y; } outer_t;",
         {{1, "inner"}}},
        {"no blank before the name loses its first letter",
         "typedef struct {int a;}abc_t;",
         {{1, "bc_t"}}},
        {"missing } ends the scan",
         "typedef struct { int a; } a_t;\ntypedef struct { int b;",
         {{1, "a_t"}}},
        {"missing { ends the scan", "typedef struct tag_s tag_t;", {}},
        {"missing ; ends the scan", "typedef struct { int a; } a_t", {}},
        {"letter case counts", "TYPEDEF STRUCT { int a; } a_t; typedef  struct { } b;", {}},
        {"no name", "typedef struct { int a; };", {{1, ""}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scanStructures(c.text), c.found) << c.name;
}

// Positions are caret positions of the document the file opens as: every
// line break counts as CR LF, and a letter beyond ASCII is one character.
TEST(StructureScan, PositionsCountAsTheEditorCounts) {
    struct Case {
        const char* name;
        QByteArray bytes;
        StructureDecl decl;
    } cases[] = {
        {"LF", "// one\ntypedef struct {\n} a_t;\n", {9, "a_t"}},
        {"CR LF", "// one\r\ntypedef struct {\r\n} a_t;\r\n", {9, "a_t"}},
        {"CR", "// one\rtypedef struct {\r} a_t;\r", {9, "a_t"}},
        {"UTF-8",
         "// \xc3\xa9t\xc3\xa9\ntypedef struct {\n} \xc3\xa9_t;\n",
         {9, QString::fromUtf8("\u00e9_t")}},
        {"8-bit",
         "// \xe9t\xe9\r\ntypedef struct {\r\n} \xe9_t;\r\n",
         {9, QString::fromUtf8("\u00e9_t")}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString file = dir.filePath("s.c");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        QString text;
        ASSERT_TRUE(readTextForScan(file, &text)) << c.name;
        EXPECT_EQ(scanStructures(text), std::vector<StructureDecl>({c.decl})) << c.name;
    }
    QString text;
    const QString fifo = dir.filePath("pipe.h");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& skipped : {dir.filePath("missing.c"), fifo, QString("/dev/zero")})
        EXPECT_FALSE(readTextForScan(skipped, &text)) << skipped.toStdString();
}

TEST(StructureScan, KeysSplitAtTheLastHyphen) {
    struct Case {
        const char* key;
        bool ok;
        const char* file;
        qsizetype position;
    } cases[] = {
        {"/home/u/my-mod/game/g-main.c-120", true, "/home/u/my-mod/game/g-main.c", 120},
        {"c:\\mod\\a.c-1", true, "c:\\mod\\a.c", 1},
        {"G", false, "", 0},
        {"/m/a.c-", false, "", 0},
        {"/m/a-b.c", false, "", 0},
    };
    for (const Case& c : cases) {
        QString file;
        qsizetype position = 0;
        EXPECT_EQ(splitStructureKey(c.key, &file, &position), c.ok) << c.key;
        if (c.ok) {
            EXPECT_EQ(file, QString(c.file)) << c.key;
            EXPECT_EQ(position, c.position) << c.key;
            EXPECT_EQ(structureKey(file, position), QString(c.key));
        }
    }
}

TEST(StructureView, NodesOfTheFixtureMod) {
    Workspace ws;
    ws.addEntry(WorkspaceGroup::Game, fixture("game/g_main.c"));
    ws.addEntry(WorkspaceGroup::Game, fixture("game/missing.c"));
    ws.addEntry(WorkspaceGroup::Game, fixture("game/g_combat.c"));
    ws.addEntry(WorkspaceGroup::Ui, fixture("ui/ui_main.c"));
    ws.addEntry(WorkspaceGroup::Header, fixture("include/bg_public.h"));
    ws.addEntry(WorkspaceGroup::Source, fixture("src/main.c"));
    ws.addEntry(WorkspaceGroup::Resource, fixture("win32/tarnwix.rc"));
    const std::vector<TreeNode> nodes = structureViewNodes(ws);
    auto node = [](const char* file, qsizetype pos, const char* parent, const char* name) {
        return TreeNode{structureKey(fixture(file), pos), parent, name, StructureImage};
    };
    const std::vector<TreeNode> expected = {
        {"G", "", "Game", GroupImage},
        node("game/g_main.c", 113, "G", "level_locals_t"),
        // The forward declaration is keyed at its own place with the next body's name.
        node("game/g_combat.c", 72, "G", "damageRecord_t"),
        {"C", "", "CGame", GroupImage},
        {"H", "", "Headers", GroupImage},
        node("include/bg_public.h", 89, "H", "gitem_t"),
        {"U", "", "UI", GroupImage},
        node("ui/ui_main.c", 82, "U", "cursor"),
        node("src/main.c", 79, "", "player_t"),
    };
    EXPECT_EQ(nodes, expected);
}

TEST(StructureView, EmptyWorkspaceHasTheFourGroups) {
    const std::vector<TreeNode> nodes = structureViewNodes(Workspace());
    const std::vector<TreeNode> expected = {{"G", "", "Game", GroupImage},
                                            {"C", "", "CGame", GroupImage},
                                            {"H", "", "Headers", GroupImage},
                                            {"U", "", "UI", GroupImage}};
    EXPECT_EQ(nodes, expected);
}
