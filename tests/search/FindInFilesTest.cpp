#include "search/FindInFiles.h"
#include "editor/SlicedWork.h"
#include "workspace/QtPrint.h"
#include "workspace/Workspace.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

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

struct Hit {
    int line;
    const char* text;
};
struct FileHits {
    const char* file;
    std::vector<Hit> hits;
};

// "Found TEXT in FILE" for each file, each followed by its hits' lines.
QStringList found(const QString& text, std::initializer_list<FileHits> files) {
    QStringList log{"Searching for " + text + "..."};
    for (const FileHits& f : files) {
        log << "Found " + text + " in " + fixture(f.file);
        for (const Hit& hit : f.hits)
            log << fixture(f.file) + ":" + QString::number(hit.line) + ": " + hit.text;
    }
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
        // HEALTH in g_combat.c, Health in cg_draw.c: letter case is ignored;
        // each file is listed once, with each line that holds the text (its
        // indentation left out, tabs as blanks).
        {"letter case", "health",
         found("health",
               {{"game/g_combat.c",
                 {{6, "#define MAX_HEALTH_BONUS 100"}, {14, "targ->HEALTH -= damage;"}}},
                {"game/g_main.c",
                 {{18, "int G_ClientHealth( gentity_t *ent ) {"}, {19, "return ent->health;"}}},
                {"cgame/cg_draw.c", {{5, "int value = cg.snap->ps.stats[STAT_Health];"}}},
                {"build/tool.c", {{5, "printf( \"health tool\\n\" );"}}},
                {"src/main.c",
                 {{6, "int  health;"}, {11, "printf( \"%s %d\\n\", p.name, p.health );"}}},
                {"include/q_shared.h", {{13, "int   health;"}}}})},
        {"typed in capitals", "CG_DRAWFIELD",
         found("CG_DRAWFIELD",
               {{"cgame/cg_draw.c", {{6, "CG_DrawField( 185, 432, 3, value );"}}}})},
        {"blanks kept", "Health( gentity_t",
         found("Health( gentity_t",
               {{"game/g_main.c", {{18, "int G_ClientHealth( gentity_t *ent ) {"}}}})},
        {"blanks not trimmed", " health tool", found(" health tool", {})},
        {"nowhere", "railgun", found("railgun", {})},
        {"empty text is in every file with content, with no lines", "",
         found("", {{"game/g_combat.c", {}},
                    {"game/g_main.c", {}},
                    {"cgame/cg_main.c", {}},
                    {"cgame/cg_draw.c", {}},
                    {"build/tool.c", {}},
                    {"ui/ui_main.c", {}},
                    {"src/main.c", {}},
                    {"include/q_shared.h", {}},
                    {"include/bg_public.h", {}}})},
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

TEST(FindInFiles, HitLinesShowTheLineShortAndPlain) {
    const QString longLine = "\t\tint " + QString(300, 'x') + "_health;";
    const QString content = "int health;\r\n\tnothing\r\n" + longLine + "\n\tHEALTH\t= 1;  \r\n";
    const QVector<LogLine> hits = hitLines("/m/g_main.c", content, "health");
    ASSERT_EQ(hits.size(), 3);
    EXPECT_EQ(hits[0].text, QString("/m/g_main.c:1: int health;"));
    EXPECT_EQ(hits[1].text, "/m/g_main.c:3: " + longLine.mid(2, kShownLineLength) + "...");
    EXPECT_EQ(hits[2].text, QString("/m/g_main.c:4: HEALTH = 1;"));
    EXPECT_EQ(hits[2].path, QString("/m/g_main.c"));
    EXPECT_EQ(hits[2].line, 4);
    EXPECT_TRUE(hitLines("/m/g_main.c", content, "").isEmpty());
}

// By parts: a clock that lets one file through at a time gives the same log.
TEST(FindInFiles, ASearchByPartsGivesTheWholeLog) {
    const QStringList files = findInFilesOrder(fixtureWorkspace());
    FindInFilesRun run(files, "health");
    QVector<LogLine> log;
    int parts = 0;
    for (bool done = false; !done; ++parts) {
        editor::SliceClock oneFile(0, 1);
        done = run.searchMore(oneFile, log);
    }
    EXPECT_EQ(parts, files.size());
    QStringList texts;
    for (const LogLine& line : log)
        texts << line.text;
    EXPECT_EQ(texts, findInFilesLog(files, "health"));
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
                           dir.filePath("loop/loop/g_main.c") + ":1: int health;",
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
