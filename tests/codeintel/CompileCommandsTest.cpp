/*
 * Checks how compile commands are derived for a mod's sources and for the headers they reach. The
 * tests feed compileCommands() lists of files by module and a reader that returns texts from
 * memory, then look at the arguments that come out: as a whole against a stored JSON file, or file
 * by file for the module's define, the include folders and the headers forced in with -include.
 * The include scanner and the command for a file outside the lists are tested directly. The sample
 * mod and the stored JSON belong together, so a change to one calls for a change to the other.
 */
#include "codeintel/CompileCommands.h"
#include "Printing.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QHash>
#include <gtest/gtest.h>

using namespace codeintel;

namespace {

// A mod in memory, laid out as ioquake3's code folder.
struct MemoryMod {
    // Keyed by full path without "..": the include "../game/bg_lib.h" in
    // /mod/code/qcommon/q_shared.h has to be resolved to /mod/code/game/bg_lib.h before it is
    // found here.
    QHash<QString, QByteArray> files;
    // The function returned holds a pointer to this object, so the mod must outlive it and stay
    // where it is. A path not in the map gives nullopt, which differs from a file that is there
    // but empty.
    ReadFile reader() const {
        return [this](const QString& path) -> std::optional<QByteArray> {
            const auto it = files.find(path);
            if (it == files.end())
                return std::nullopt;
            return *it;
        };
    }
};

// The include lines are the test data: their order, and whether code stands before them, decide
// the expected -include lists. A line moved here changes those results.
MemoryMod sampleMod() {
    MemoryMod m;
    m.files["/mod/code/qcommon/q_shared.h"] = "#include \"../game/bg_lib.h\"\ntypedef int x;\n";
    m.files["/mod/code/game/bg_lib.h"] = "typedef unsigned size_t;\n";
    m.files["/mod/code/game/bg_public.h"] = "void BG_Thing(void);\n";
    // The blanks around the second # are legal C and must not hide the directive. g_team.h comes
    // after a typedef on purpose: it stands for a header that needs what its includer has declared
    // by then.
    m.files["/mod/code/game/g_local.h"] = "#include \"../qcommon/q_shared.h\"\n  #  include "
                                          "\"bg_public.h\"\ntypedef int gentity_t;\n"
                                          "#include \"g_team.h\"\n";
    m.files["/mod/code/game/g_team.h"] = "void Team(void);\n";
    m.files["/mod/code/game/g_main.c"] = "#include \"g_local.h\"\n#include <stdio.h>\n";
    m.files["/mod/code/game/bg_misc.c"] =
        "#include \"../qcommon/q_shared.h\"\n#include \"bg_public.h\"\n";
    m.files["/mod/code/cgame/cg_local.h"] =
        "#include \"../qcommon/q_shared.h\"\n#include \"../game/bg_public.h\"\n"
        "#include \"../q3_ui/ui_shared.h\"\n";
    m.files["/mod/code/cgame/cg_main.c"] = "#include \"cg_local.h\"\n// #include \"nothing.h\"\n";
    // A header of the ui folder that the cgame module reaches first.
    m.files["/mod/code/q3_ui/ui_shared.h"] = "int shared;\n";
    m.files["/mod/code/q3_ui/ui_main.c"] = "#include \"ui_shared.h\"\n";
    // No file includes this one, so it can get a command only through the headers list.
    m.files["/mod/code/q3_ui/ui_unused.h"] = "int unused;\n";
    return m;
}

ModFiles sampleLists() {
    ModFiles f;
    f.game = {"/mod/code/game/g_main.c", "/mod/code/game/bg_misc.c"};
    f.cgame = {"/mod/code/cgame/cg_main.c"};
    f.ui = {"/mod/code/q3_ui/ui_main.c"};
    // One header that nothing includes and one that g_main.c reaches anyway; the second must not
    // lead to two commands for the same file.
    f.headers = {"/mod/code/q3_ui/ui_unused.h", "/mod/code/game/g_local.h"};
    f.others = {"/mod/tools/tool.c"};
    return f;
}

} // namespace

TEST(CompileCommands, QuotedIncludesAreReadInOrderAndOnlyFromDirectiveLines) {
    // Each line is a case: comments of both kinds, blanks and tabs around the #, a CRLF ending, an
    // angle include, the longer word #includes, a missing closing quote and a directive that does
    // not start its line. The typedef is the first code, so "late.h" and what follows are marked
    // as after code; #ifdef before "tab.h" does not count as code.
    const QList<QuotedInclude> got = quotedIncludes(
        "/* licence\n#include \"commented.h\"\n*/\n#include \"a.h\"\n  # include \"b/c.h\" // x\n"
        "#include <d.h>\n#ifdef X\n\t#include\t\"tab.h\"\r\n#endif\n"
        "// #include \"line_comment.h\"\n#includes \"e\"\n#include \"open\n"
        "typedef int t; /* code */\nx = 1; #include \"not.h\"\n#include \"late.h\"\n"
        "#include \"two  blanks.h\"\n");
    QStringList shown;
    for (const QuotedInclude& i : got)
        shown << i.name + (i.afterCode ? " after code" : "");
    EXPECT_EQ(shown, QStringList({"a.h", "b/c.h", "tab.h", "late.h after code",
                                  "two  blanks.h after code"}));
}

TEST(CompileCommands, TheDatabaseOfAModIsAsWritten) {
    const MemoryMod mod = sampleMod();
    const QByteArray json = compileCommandsJson(compileCommands(sampleLists(), mod.reader()));
    QFile golden(test_support::fixturesDir() + "/codeintel/compile_commands.golden.json");
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // The comparison is on the whole text, so the order of commands and arguments and the JSON
    // layout count as well as the content.
    EXPECT_EQ(QString::fromUtf8(json), QString::fromUtf8(golden.readAll()));
}

TEST(CompileCommands, EachFileGetsItsModuleAndTheHeadersBeforeIt) {
    const MemoryMod mod = sampleMod();
    const std::vector<CompileCommand> commands = compileCommands(sampleLists(), mod.reader());
    QHash<QString, QStringList> byFile;
    for (const CompileCommand& c : commands) {
        EXPECT_FALSE(byFile.contains(c.file)) << "one command per file: " << c.file.toStdString();
        byFile[c.file] = c.arguments;
        // The file comes last, after its flags, which the search for -include pairs below can rely
        // on.
        EXPECT_EQ(c.arguments.last(), c.file);
        EXPECT_TRUE(c.arguments.contains("-DQ3_VM") || c.file.endsWith("tool.c"));
    }
    const QString q = "/mod/code/qcommon/q_shared.h", bg = "/mod/code/game/bg_public.h";
    // The forced list holds what an includer had already read. bg_public.h is reached through
    // g_local.h after q_shared.h, so q_shared.h goes in first; g_local.h opens g_main.c, so
    // nothing does. g_team.h follows a typedef in g_local.h, so g_local.h itself is forced, and
    // that brings q_shared.h along.
    struct Case {
        const char* file;
        const char* define;
        QStringList forced; // -include, in order
    } cases[] = {
        {"/mod/code/game/g_main.c", "-DQAGAME", {}},
        {"/mod/code/cgame/cg_main.c", "-DCGAME", {}},
        {"/mod/code/q3_ui/ui_main.c", "-DUI", {}},
        {"/mod/code/game/g_local.h", "-DQAGAME", {}},
        {"/mod/code/qcommon/q_shared.h", "-DQAGAME", {}}, // the game reaches it first
        {"/mod/code/game/bg_lib.h", "-DQAGAME", {}},
        {"/mod/code/game/bg_public.h", "-DQAGAME", {q}},
        // Included after the code it relies on: that header first.
        {"/mod/code/game/g_team.h", "-DQAGAME", {"/mod/code/game/g_local.h"}},
        {"/mod/code/cgame/cg_local.h", "-DCGAME", {}},
        // Reached by cgame first, but it lies in the ui folder.
        {"/mod/code/q3_ui/ui_shared.h", "-DUI", {}},
        {"/mod/code/q3_ui/ui_unused.h", "-DUI", {}},
    };
    for (const Case& c : cases) {
        const QStringList args = byFile.value(c.file);
        // value() gives an empty list for a file without a command, so this tells a missing
        // command from one with wrong arguments.
        ASSERT_FALSE(args.isEmpty()) << c.file;
        EXPECT_TRUE(args.contains(c.define)) << c.file;
        QStringList forced;
        // Each -include is followed by its path as a separate argument, so the last position
        // cannot begin a pair.
        for (int i = 0; i + 1 < args.size(); ++i)
            if (args[i] == "-include")
                forced << args[i + 1];
        EXPECT_EQ(forced, c.forced) << c.file;
    }
    // The module's own folders first, then the game's.
    const QStringList cg = byFile.value("/mod/code/cgame/cg_main.c");
    EXPECT_LT(cg.indexOf("-I/mod/code/cgame"), cg.indexOf("-I/mod/code/game"));
    // The game's own folder is also the shared one and must not be listed twice. The filter minds
    // case, so -include is not counted.
    EXPECT_EQ(byFile.value("/mod/code/game/g_main.c").filter("-I").size(), 1);
    EXPECT_TRUE(byFile.value("/mod/tools/tool.c").filter("-D").isEmpty())
        << "a source of no module is not module code";
    // g_main.c asks for <stdio.h> in angle brackets, which must not be taken for a file beside it.
    EXPECT_FALSE(byFile.contains("/mod/code/game/stdio.h"));
}

// ai_main.c includes g_local.h and then q_shared.h, which g_local.h has
// included already: forcing g_local.h in before q_shared.h would make it
// include itself, and its guard would hide all of its text. A header that
// q_shared.h includes after a definition of its own may rely on it, and
// keeps its includers.
TEST(CompileCommands, NoHeaderIsForcedInBeforeAHeaderItIncludesUnlessItReliesOnIt) {
    MemoryMod mod;
    // The guard's #ifndef and #define do not count as the header's own text, or the include of
    // bg_lib.h would be marked too. The Q_PRINTF_FUNC macro does count, so q_platform.h is marked.
    const QByteArray sharedText = "#ifndef Q_SHARED_H\n#define Q_SHARED_H\n"
                                  "#include \"../game/bg_lib.h\"\n#define Q_PRINTF_FUNC(a, b)\n"
                                  "#include \"q_platform.h\"\nint q;\n#endif\n";
    QStringList read;
    for (const QuotedInclude& i : quotedIncludes(sharedText))
        read << i.name + (i.afterOwnText ? " after its own text" : "");
    EXPECT_EQ(read, QStringList({"../game/bg_lib.h", "q_platform.h after its own text"}));

    mod.files["/mod/code/qcommon/q_shared.h"] = sharedText;
    // Uses a macro that q_shared.h defines just before including it, so this header cannot be
    // parsed alone.
    mod.files["/mod/code/qcommon/q_platform.h"] = "int p Q_PRINTF_FUNC(1, 2);\n";
    mod.files["/mod/code/game/bg_lib.h"] = "typedef unsigned size_t;\n";
    mod.files["/mod/code/game/g_local.h"] = "#include \"../qcommon/q_shared.h\"\nint g;\n";
    mod.files["/mod/code/botlib/botlib.h"] = "int b;\n";
    mod.files["/mod/code/game/g_main.c"] = "#include \"g_local.h\"\n";
    // Lists the headers in the order in which the forced lists below are expected to name them.
    mod.files["/mod/code/game/ai_main.c"] =
        "#include \"g_local.h\"\n#include \"../qcommon/q_shared.h\"\n#include \"bg_lib.h\"\n"
        "#include \"../qcommon/q_platform.h\"\n#include \"../botlib/botlib.h\"\n";
    ModFiles lists;
    lists.game = {"/mod/code/game/g_main.c", "/mod/code/game/ai_main.c"};
    QHash<QString, QStringList> forced;
    for (const CompileCommand& c : compileCommands(lists, mod.reader()))
        for (int i = 0; i + 1 < c.arguments.size(); ++i)
            if (c.arguments[i] == "-include")
                forced[c.file] << c.arguments[i + 1];
    const QString local = "/mod/code/game/g_local.h", shared = "/mod/code/qcommon/q_shared.h",
                  lib = "/mod/code/game/bg_lib.h";
    // g_local.h stands before q_shared.h in ai_main.c but includes it, so it is left out and
    // nothing remains.
    EXPECT_EQ(forced.value(shared), QStringList());
    // Both g_local.h and q_shared.h lead to bg_lib.h, and it is included ahead of any text of
    // q_shared.h's own, so both are left out.
    EXPECT_EQ(forced.value(lib), QStringList());
    // g_local.h and q_shared.h lead to this header as well, yet they stay, because q_shared.h
    // includes it after defining the macro.
    EXPECT_EQ(forced.value("/mod/code/qcommon/q_platform.h"), QStringList({local, shared, lib}));
    EXPECT_EQ(forced.value("/mod/code/botlib/botlib.h"),
              QStringList({local, shared, lib, "/mod/code/qcommon/q_platform.h"}))
        << "the headers that do not include it still go in first";
}

TEST(CompileCommands, ALooseFileTakesItsModuleFromItsFolder) {
    // The command is worked out from the path alone: no reader is passed. The folder's name picks
    // the module whatever its case, so both q3_ui and UI give -DUI, and a folder of no module
    // still gets -DQ3_VM.
    EXPECT_TRUE(looseFileCommand("/m/cgame/cg_x.c").arguments.contains("-DCGAME"));
    EXPECT_TRUE(looseFileCommand("/m/q3_ui/ui_x.c").arguments.contains("-DUI"));
    EXPECT_TRUE(looseFileCommand("/m/UI/ui_x.c").arguments.contains("-DUI"));
    EXPECT_TRUE(looseFileCommand("/m/game/g_x.c").arguments.contains("-DQAGAME"));
    EXPECT_TRUE(looseFileCommand("/elsewhere/x.c").arguments.contains("-DQ3_VM"));
}
