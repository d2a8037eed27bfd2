#include "search/FindInFiles.h"
#include "workspace/QtPrint.h"
#include "workspace/Workspace.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace search;
using workspace::Workspace;
using workspace::WorkspaceGroup;

namespace {

QString fixture(const char* relative) {
    return QStringLiteral(TARNWIX_FIXTURES_DIR "/minimod-ws/") + relative;
}

// Every kind of file of the fixture mod, each group given out of order.
Workspace fixtureWorkspace() {
    Workspace ws;
    ws.addEntry(WorkspaceGroup::Header, fixture("include/q_shared.h"));
    ws.addEntry(WorkspaceGroup::Resource, fixture("win32/tarnwix.rc"));
    ws.addEntry(WorkspaceGroup::Source, fixture("src/main.c"));
    ws.addEntry(WorkspaceGroup::Ui, fixture("build/tool.c"));
    ws.addEntry(WorkspaceGroup::Ui, fixture("ui/ui_main.c"));
    ws.addEntry(WorkspaceGroup::Cgame, fixture("cgame/cg_main.c"));
    ws.addEntry(WorkspaceGroup::Cgame, fixture("cgame/cg_draw.c"));
    ws.addEntry(WorkspaceGroup::Game, fixture("game/g_combat.c"));
    ws.addEntry(WorkspaceGroup::Game, fixture("game/g_main.c"));
    ws.addEntry(WorkspaceGroup::Header, fixture("include/bg_public.h"));
    return ws;
}

QStringList found(const QString& text, std::initializer_list<const char*> files) {
    QStringList log{"Searching for " + text + "..."};
    for (const char* f : files)
        log << "Found " + text + " in " + fixture(f);
    return log;
}

} // namespace

TEST(FindInFiles, OrderIsGameCgameUiSourcesHeadersAndNeverResources) {
    const Workspace ws = fixtureWorkspace();
    EXPECT_EQ(findInFilesOrder(ws),
              QStringList({fixture("game/g_combat.c"), fixture("game/g_main.c"),
                           fixture("cgame/cg_main.c"), fixture("cgame/cg_draw.c"),
                           fixture("build/tool.c"), fixture("ui/ui_main.c"), fixture("src/main.c"),
                           fixture("include/q_shared.h"), fixture("include/bg_public.h")}));
}

TEST(FindInFiles, LogTable) {
    const QStringList files = findInFilesOrder(fixtureWorkspace());
    struct Case {
        const char* name;
        QString text;
        QStringList log;
    } cases[] = {
        // HEALTH in g_combat.c, Health in cg_draw.c: letter case is ignored, and
        // g_main.c (three times) is listed once.
        {"letter case", "health",
         found("health", {"game/g_combat.c", "game/g_main.c", "cgame/cg_draw.c", "build/tool.c",
                          "src/main.c", "include/q_shared.h"})},
        {"typed in capitals", "CG_DRAWFIELD", found("CG_DRAWFIELD", {"cgame/cg_draw.c"})},
        {"blanks kept", "Health( gentity_t", found("Health( gentity_t", {"game/g_main.c"})},
        {"blanks not trimmed", " health tool", found(" health tool", {})},
        {"nowhere", "railgun", found("railgun", {})},
        {"empty text is in every file with content", "",
         found("", {"game/g_combat.c", "game/g_main.c", "cgame/cg_main.c", "cgame/cg_draw.c",
                    "build/tool.c", "ui/ui_main.c", "src/main.c", "include/q_shared.h",
                    "include/bg_public.h"})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findInFilesLog(files, c.text), c.log) << c.name;
}

TEST(FindInFiles, EmptyListsGiveOnlyTheFirstLine) {
    EXPECT_EQ(findInFilesLog(findInFilesOrder(Workspace()), "health"),
              QStringList({"Searching for health..."}));
}

// What is not a regular file is never opened: a FIFO would block the search
// and a device would stream for ever.
TEST(FindInFiles, UnreadableFileIsLoggedAndTheSearchGoesOn) {
    QTemporaryDir dir;
    const QString empty = dir.filePath("empty.c");
    QFile(empty).open(QIODevice::WriteOnly);
    const QString fifo = dir.filePath("pipe.c");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QStringList files = {dir.filePath("gone.c"), dir.path(), fifo, "/dev/zero", empty,
                               fixture("src/main.c")};
    EXPECT_EQ(findInFilesLog(files, ""),
              QStringList({"Searching for ...", "Cannot read " + dir.filePath("gone.c"),
                           "Cannot read " + dir.path(), "Cannot read " + fifo,
                           "Cannot read /dev/zero", "Found  in " + fixture("src/main.c")}));
}

// A folder with a loop of links and a link to "/": the same file reached
// through them is searched and logged once, under the first path listed.
TEST(FindInFiles, AFileReachedThroughLinksIsSearchedOnce) {
    QTemporaryDir dir;
    const QString file = dir.filePath("g_main.c");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("int health;\n");
    out.close();
    QFile::link(dir.path(), dir.filePath("loop"));
    QFile::link("/", dir.filePath("root"));
    const QStringList files = {dir.filePath("loop/loop/g_main.c"), file,
                               dir.filePath("root") + file, dir.filePath("loop/gone.c")};
    EXPECT_EQ(findInFilesLog(files, "health"),
              QStringList({"Searching for health...",
                           "Found health in " + dir.filePath("loop/loop/g_main.c"),
                           "Cannot read " + dir.filePath("loop/gone.c")}));
}

TEST(FindInFiles, LettersBeyondAsciiIgnoreCaseToo) {
    struct Case {
        QByteArray content;
        QString text;
        bool found;
    } cases[] = {
        {"// D\xc3\x89J\xc3\x80 VU\n", QString::fromUtf8("d\u00e9j\u00e0"), true}, // UTF-8 file
        {"// D\xc9J\xc0 VU\n", QString::fromUtf8("d\u00e9j\u00e0"), true},         // 8-bit file
        {"// deja vu\n", QString::fromUtf8("d\u00e9j\u00e0"), false},
        {"// \xc3\xa9t\xc3\xa9 STRUCT\n", "struct", true},
        {"// \xe9t\xe9 strucT\n", "Struct", true},
    };
    for (const Case& c : cases) {
        CaseInsensitiveMatcher matcher(c.text);
        EXPECT_EQ(matcher.foundIn(c.content), c.found) << c.content.toStdString();
    }
}

TEST(FindInFiles, MatcherFindsTheTextAnywhere) {
    struct Case {
        const char* content;
        const char* text;
        bool found;
    } cases[] = {
        {"health", "HEALTH", true},
        {"xhealth", "health", true},
        {"healthx", "Health", true},
        {"heal th", "health", false},
        {"aaab", "AAB", true},
        {"abab", "bab", true},
        {"ab", "abc", false},
        {"b", "B", true},
        {"", "x", false},
        {"hEaLtHhEaLtH", "thhe", true},
        {"[health]", "[HEALTH]", true},
        {"@", "`", false},
        {"ehtlaeh", "health", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaseInsensitiveMatcher(c.text).foundIn(c.content), c.found)
            << c.content << " / " << c.text;
}
