#include "workspace/WorkspaceFile.h"
#include "workspace/Workspace.h"

#include "workspace/QtPrint.h"
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace workspace;

namespace {

void writeBytes(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readBytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QByteArray repeatedLines(const char* key, int count) {
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += QByteArray(key) + "/mod/f" + QByteArray::number(i) + ".c\r\n";
    return text + "\r\n";
}

} // namespace

TEST(WorkspaceFile, ReaderTable) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool opens;
        QStringList game, cgame, header, source;
    } cases[] = {
        {"only CR LF", "\r\n", true, {}, {}, {}, {}},
        {"only LF", "\n", true, {}, {}, {}, {}},
        {"empty value and empty line skipped",
         "GAME=\r\n\r\nGAME=/m/game/a.c\r\nGAME=   \r\n\r\n",
         true,
         {"/m/game/a.c"},
         {},
         {},
         {}},
        {"lower-case key ignored",
         "game=/m/game/a.c\r\nGAME =/m/b.c\r\n\r\n",
         true,
         {},
         {},
         {},
         {}},
        {"blanks around the path removed",
         "CAME=  /m/cgame/a b.c \r\n\r\n",
         true,
         {},
         {"/m/cgame/a b.c"},
         {},
         {}},
        {"last entry without a line break keeps its whole path",
         "GAME=/m/game/a.c\r\nGAME=/m/game/b.c",
         true,
         {"/m/game/a.c", "/m/game/b.c"},
         {},
         {},
         {}},
        {"LF line breaks",
         "GAME=/m/game/a.c\nHEAD=/m/game/a.h\n\n",
         true,
         {"/m/game/a.c"},
         {},
         {"/m/game/a.h"},
         {}},
        {"interleaved keys keep their order per group",
         "GAME=/m/game/a.c\r\nCAME=/m/cgame/b.c\r\nGAME=/m/game/c.c\r\nSOUR=/m/d.c\r\n"
         "CAME=/m/cgame/e.c\r\n\r\n",
         true,
         {"/m/game/a.c", "/m/game/c.c"},
         {"/m/cgame/b.c", "/m/cgame/e.c"},
         {},
         {"/m/d.c"}},
        {"52nd GAME line ends the load and leaves nothing",
         repeatedLines("GAME=", 52),
         false,
         {},
         {},
         {},
         {}},
        {"62nd HEAD line ends the load and leaves nothing",
         repeatedLines("HEAD=", 62),
         false,
         {},
         {},
         {},
         {}},
        {"a path listed twice leaves nothing",
         "GAME=/m/game/a.c\r\nSOUR=/m/game/a.c\r\n\r\n",
         false,
         {},
         {},
         {},
         {}},
        {"a path named like a group key ends the load after that group",
         "GAME=/m/game/a.c\r\nSOUR=G\r\n\r\n",
         false,
         {},
         {},
         {},
         {}},
        {"a group whose key is a listed path ends the load",
         "SOUR=G\r\nGAME=/m/game/a.c\r\n\r\n",
         false,
         {},
         {},
         {},
         {}},
        {"a path named like its own group's key", "GAME=G\r\n\r\n", false, {}, {}, {}, {}},
        {"a path named like an unused group key", "SOUR=G\r\n\r\n", true, {}, {}, {}, {"G"}},
        {"empty file", "", false, {}, {}, {}, {}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString file = dir.filePath("w.tws");
        writeBytes(file, c.bytes);
        Workspace ws;
        EXPECT_EQ(ws.LoadWorkspace(file), c.opens) << c.name;
        EXPECT_EQ(ws.WrkspcOpen(), c.opens) << c.name;
        EXPECT_EQ(ws.WrkspcPath(), c.opens ? file : QString()) << c.name;
        EXPECT_EQ(ws.GameFiles().paths(), c.game) << c.name;
        EXPECT_EQ(ws.CgameFiles().paths(), c.cgame) << c.name;
        EXPECT_EQ(ws.HeaderFiles().paths(), c.header) << c.name;
        EXPECT_EQ(ws.SourceFiles().paths(), c.source) << c.name;
        EXPECT_EQ(ws.UiCount() + ws.ResourceCount(), 0) << c.name;
        if (!c.opens) {
            EXPECT_TRUE(ws.fileTreeNodes().empty()) << c.name;
        }
    }
}

TEST(WorkspaceFile, FullGroupsHoldTheirCapacity) {
    QTemporaryDir dir;
    const QString file = dir.filePath("w.tws");
    writeBytes(file, repeatedLines("HEAD=", 61));
    Workspace ws;
    ASSERT_TRUE(ws.LoadWorkspace(file));
    EXPECT_EQ(ws.HeaderCount(), 61);
    EXPECT_EQ(ws.HeaderFiles()[60], QString("/mod/f60.c"));
    EXPECT_TRUE(ws.HeaderFiles().isFull());

    writeBytes(file, repeatedLines("RESC=", 51));
    ASSERT_TRUE(ws.LoadWorkspace(file));
    EXPECT_EQ(ws.ResourceCount(), 51);
    EXPECT_EQ(ws.HeaderCount(), 0);
    EXPECT_EQ(ws.HeaderFiles()[0], QString());
    EXPECT_EQ(ws.addEntry(WorkspaceGroup::Resource, "/mod/x.rc"), Workspace::AddResult::GroupFull);
}

TEST(WorkspaceFile, MissingFileLoadsNothing) {
    QTemporaryDir dir;
    Workspace ws;
    EXPECT_FALSE(ws.LoadWorkspace(dir.filePath("none.tws")));
    EXPECT_FALSE(ws.WrkspcOpen());
}

TEST(WorkspaceFile, AppendTable) {
    const QByteArray entry = "GAME=/m/game/x.c\r\n\r\n";
    struct Case {
        const char* name;
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"new workspace", "\r\n", entry},
        {"behind the last entry", "CAME=/m/cgame/a.c\r\n\r\n", "CAME=/m/cgame/a.c\r\n" + entry},
        {"file with one final line break", "CAME=/m/cgame/a.c\r\n",
         "CAME=/m/cgame/a.c\r\n" + entry},
        {"file without a final line break", "CAME=/m/cgame/a.c", "CAME=/m/cgame/a.c\r\n" + entry},
        {"LF file", "CAME=/m/cgame/a.c\n\n", "CAME=/m/cgame/a.c\n" + entry},
        {"empty file", "", entry},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString file = dir.filePath("w.tws");
        writeBytes(file, c.before);
        EXPECT_TRUE(appendEntryToFile(file, WorkspaceGroup::Game, "/m/game/x.c")) << c.name;
        EXPECT_EQ(readBytes(file), c.after) << c.name;
    }
}

TEST(WorkspaceFile, AppendThatCannotBeWrittenLeavesTheFile) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("gone.tws");
    EXPECT_FALSE(appendEntryToFile(missing, WorkspaceGroup::Game, "/m/game/x.c"));
    EXPECT_FALSE(QFile::exists(missing));

    // Paths that would come back as other paths, or as more than one entry.
    const QString file = dir.filePath("w.tws");
    writeBytes(file, "\r\n");
    const QString unstorable[] = {
        "/m/game/a\r\nGAME=/etc/b.c",
        "/m/game/a\nb.c",
        QString("/m/game/") + QChar(0xD800),
        QString("/m/game/") + QChar::ReplacementCharacter,
        "/m/game/trailing.c ",
        "",
    };
    for (const QString& path : unstorable) {
        EXPECT_FALSE(canStorePath(path)) << path.toStdString();
        EXPECT_FALSE(appendEntryToFile(file, WorkspaceGroup::Game, path)) << path.toStdString();
    }
    EXPECT_EQ(readBytes(file), QByteArray("\r\n"));
}

TEST(WorkspaceFile, NamesBeyondTheCodePageGoThroughTheFileAndBack) {
    QTemporaryDir dir;
    const QString file = dir.filePath("w.tws");
    const QString cyrillic =
        QString::fromUtf8("/m/\u043c\u043e\u0434/game/\u0438\u0433\u0440\u0430.c");
    const QString latin1 = QString::fromUtf8("/m/game/\u00e9t\u00e9.c");
    const QString cjk = QString::fromUtf8("/m/game/\u65e5\u672c.c");
    writeBytes(file, "\r\n");
    for (const QString& path : {cyrillic, latin1, cjk})
        ASSERT_TRUE(appendEntryToFile(file, WorkspaceGroup::Game, path)) << path.toStdString();
    EXPECT_EQ(
        readBytes(file),
        ("GAME=" + cyrillic + "\r\nGAME=" + latin1 + "\r\nGAME=" + cjk + "\r\n\r\n").toUtf8());
    Workspace ws;
    ASSERT_TRUE(ws.LoadWorkspace(file));
    EXPECT_EQ(ws.GameFiles().paths(), (QStringList{cyrillic, latin1, cjk}));

    // A workspace written on Windows in its 8-bit code page still reads, and
    // the next entry rewrites the whole file in UTF-8.
    writeBytes(file, "GAME=c:\\mod\\game\\\xe9t\xe9.c\r\n\r\n");
    ASSERT_TRUE(ws.LoadWorkspace(file));
    EXPECT_EQ(ws.GameFiles().paths(),
              QStringList{QString::fromUtf8("c:\\mod\\game\\\u00e9t\u00e9.c")});
    ASSERT_TRUE(appendEntryToFile(file, WorkspaceGroup::Game, cyrillic));
    EXPECT_EQ(readBytes(file),
              QString::fromUtf8("GAME=c:\\mod\\game\\\u00e9t\u00e9.c\r\nGAME=").toUtf8() +
                  cyrillic.toUtf8() + "\r\n\r\n");
}

TEST(WorkspaceFile, NewWorkspaceIsTwoBytesAndGrowsByAppending) {
    QTemporaryDir dir;
    const QString file = dir.filePath("mod.tws");
    Workspace ws;
    ASSERT_TRUE(ws.NewWorkspace(file));
    EXPECT_EQ(readBytes(file), QByteArray("\r\n"));
    EXPECT_TRUE(ws.WrkspcOpen());
    EXPECT_EQ(ws.WrkspcPath(), file);

    const std::pair<WorkspaceGroup, QString> added[] = {
        {WorkspaceGroup::Game, "/m/game/g_main.c"},
        {WorkspaceGroup::Cgame, "/m/cgame/cg_main.c"},
        {WorkspaceGroup::Header, "/m/game/q_shared.h"}};
    for (const auto& [group, path] : added) {
        ASSERT_EQ(ws.addEntry(group, path), Workspace::AddResult::Added);
        ASSERT_TRUE(ws.AppendWorkspaceEntry(group, path));
    }
    EXPECT_EQ(readBytes(file), QByteArray("GAME=/m/game/g_main.c\r\nCAME=/m/cgame/cg_main.c\r\n"
                                          "HEAD=/m/game/q_shared.h\r\n\r\n"));
    Workspace reloaded;
    ASSERT_TRUE(reloaded.LoadWorkspace(file));
    EXPECT_EQ(reloaded.fileTreeNodes(), ws.fileTreeNodes());
}

TEST(WorkspaceFile, NewWorkspaceThatCannotBeCreatedStaysClosed) {
    QTemporaryDir dir;
    Workspace ws;
    EXPECT_FALSE(ws.NewWorkspace(dir.filePath("no/such/folder/mod.tws")));
    EXPECT_FALSE(ws.WrkspcOpen());
    EXPECT_TRUE(ws.WrkspcPath().isEmpty());
    EXPECT_FALSE(ws.AppendWorkspaceEntry(WorkspaceGroup::Game, "/m/game/a.c"));
}
