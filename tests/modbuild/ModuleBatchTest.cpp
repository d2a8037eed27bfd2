#include "modbuild/ModuleBatch.h"
#include "modbuild/BuildRunSteps.h"
#include "platform/TextFile.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace modbuild;

namespace {

QByteArray golden(const char* name) {
    QFile file(QStringLiteral(TARNWIX_SOURCE_DIR "/tests/modbuild/golden/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

Settings defaultTools() {
    Settings settings;
    settings.comPath = "c:\\quake3\\bin_nt\\lcc.exe";
    settings.asmPath = "c:\\quake3\\bin_nt\\q3asm.exe";
    return settings;
}

ModuleLists windowsMod() {
    ModuleLists lists;
    lists.cgame = QStringList{"c:\\mymod\\cgame\\cg_main.c", "c:\\mymod\\cgame\\cg_draw.c",
                              "c:\\mymod\\cgame\\cg_view.c"};
    lists.game = QStringList{"c:\\mymod\\game\\g_main.c", "c:\\mymod\\game\\g_cmds.c",
                             "c:\\mymod\\game\\g_combat.c"};
    lists.ui = QStringList{"c:\\mymod\\ui\\ui_main.c", "c:\\mymod\\ui\\ui_atoms.c",
                           "c:\\mymod\\ui\\ui_shared.c"};
    return lists;
}

QStringList batchLines(const ComposedBatch& batch) {
    QStringList lines = batch.text.split("\r\n");
    EXPECT_EQ(lines.takeLast(), QString()) << "every line ends in CR LF";
    return lines;
}

// The file names compiled, in order.
QStringList compiledFiles(const ComposedBatch& batch) {
    QStringList files;
    for (const QString& line : batchLines(batch)) {
        if (line.contains(" -DQ3_VM "))
            files << line.section(' ', -1);
    }
    return files;
}

} // namespace

TEST(ModuleBatch, CgameExampleComesOutByteForByte) {
    const ComposedBatch batch = composeModuleBatch(Q3Module::Cgame, windowsMod(), defaultTools());
    ASSERT_TRUE(batch.ready);
    EXPECT_EQ(batch.path, "c:\\mymod\\cgame\\twscom.bat");
    EXPECT_EQ(platform::encodeSystemText(batchFileText(batch.text)), golden("cgame_example.bat"));
}

TEST(ModuleBatch, EachModuleCompilesItsSharedSourcesFromTheGameFolderFirst) {
    const QString g = "c:\\mymod\\game\\";
    const struct {
        Q3Module module;
        QStringList expected;
        QString assemblerLine;
        QString cdLine;
    } cases[] = {
        {Q3Module::Cgame,
         {g + "bg_misc.c", g + "bg_pmove.c", g + "bg_slidemove.c", g + "bg_lib.c", g + "q_math.c",
          g + "q_shared.c", "c:\\mymod\\cgame\\cg_main.c", "c:\\mymod\\cgame\\cg_draw.c",
          "c:\\mymod\\cgame\\cg_view.c"},
         "c:\\quake3\\bin_nt\\q3asm.exe -f ..\\cgame",
         "cd c:\\mymod\\cgame"},
        {Q3Module::Game,
         {g + "g_main.c", g + "g_cmds.c", g + "g_combat.c"},
         "c:\\quake3\\bin_nt\\q3asm.exe -f ..\\game",
         "cd c:\\mymod\\game"},
        {Q3Module::Ui,
         {g + "bg_misc.c", g + "bg_lib.c", g + "q_math.c", g + "q_shared.c",
          "c:\\mymod\\ui\\ui_main.c", "c:\\mymod\\ui\\ui_atoms.c", "c:\\mymod\\ui\\ui_shared.c"},
         "c:\\quake3\\bin_nt\\q3asm.exe -f ..\\ui",
         "cd c:\\mymod\\ui"},
    };
    for (const auto& c : cases) {
        const ComposedBatch batch = composeModuleBatch(c.module, windowsMod(), defaultTools());
        ASSERT_TRUE(batch.ready);
        EXPECT_EQ(compiledFiles(batch), c.expected);
        const QStringList lines = batchLines(batch);
        EXPECT_EQ(lines.mid(0, 4), (QStringList{"c:", c.cdLine, "mkdir vm", "cd vm"}));
        EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{c.assemblerLine, "cd .."}));
        // Every compile is followed by its error-level test, and nothing else is there.
        EXPECT_EQ(lines.size(), 4 + 2 * c.expected.size() + 2);
        for (int i = 5; i < lines.size() - 2; i += 2)
            EXPECT_EQ(lines[i], "@if errorlevel 1 goto quit");
    }
}

TEST(ModuleBatch, FolderComesFromTheThirdEntryAndIncludesAlwaysNameCgameGameUi) {
    ModuleLists lists = windowsMod();
    lists.game = QStringList{"c:\\elsewhere\\g_a.c", "c:\\elsewhere\\g_b.c",
                             "c:\\mymod\\game2\\g_c.c", "c:\\elsewhere\\g_d.c"};
    const ComposedBatch batch = composeModuleBatch(Q3Module::Game, lists, defaultTools());
    ASSERT_TRUE(batch.ready);
    EXPECT_EQ(batch.path, "c:\\mymod\\game2\\twscom.bat");
    const QStringList lines = batchLines(batch);
    EXPECT_EQ(lines[1], "cd c:\\mymod\\game2");
    EXPECT_EQ(lines[4],
              "c:\\quake3\\bin_nt\\lcc.exe -DQ3_VM -S -Wf-target=bytecode -Wf-g "
              "-Ic:\\mymod\\cgame -Ic:\\mymod\\game2 -Ic:\\mymod\\ui c:\\elsewhere\\g_a.c");
    EXPECT_EQ(compiledFiles(batch).size(), 4);
}

TEST(ModuleBatch, FoldersAreTrimmedAndPathsWithBlanksQuoted) {
    ModuleLists lists = windowsMod();
    lists.cgame = QStringList{" c:\\my mod\\cgame\\a.c ", "c:\\my mod\\cgame\\b.c",
                              "  c:\\my mod\\cgame\\c.c"};
    Settings tools;
    tools.comPath = "/opt/quake  3/q3lcc";
    tools.asmPath = "\"c:\\quake 3\\q3asm.exe\"";
    const ComposedBatch batch = composeModuleBatch(Q3Module::Cgame, lists, tools);
    ASSERT_TRUE(batch.ready);
    EXPECT_EQ(batch.path, "c:\\my mod\\cgame\\twscom.bat");
    const QStringList lines = batchLines(batch);
    const QString compile = "\"/opt/quake  3/q3lcc\" -DQ3_VM -S -Wf-target=bytecode -Wf-g "
                            "-I\"c:\\my mod\\cgame\" -Ic:\\mymod\\game -Ic:\\mymod\\ui ";
    EXPECT_EQ(lines[1], "cd \"c:\\my mod\\cgame\"");
    EXPECT_EQ(lines[4], compile + "c:\\mymod\\game\\bg_misc.c");
    // The blanks around a stored path stay where they were, outside the quotes.
    EXPECT_EQ(lines[16], compile + " \"c:\\my mod\\cgame\\a.c\" ");
    EXPECT_EQ(lines[18], compile + "\"c:\\my mod\\cgame\\b.c\"");
    EXPECT_EQ(lines[20], compile + "  \"c:\\my mod\\cgame\\c.c\"");
    EXPECT_EQ(lines[22], "\"c:\\quake 3\\q3asm.exe\" -f ..\\cgame") << "already quoted by the user";
}

TEST(ModuleBatch, ShortListsTakeTheirLastEntryAndEmptyOnesRefuse) {
    EXPECT_EQ(moduleFolder({}), QString());
    EXPECT_EQ(moduleFolder({"/m/a/x.c"}), "/m/a");
    EXPECT_EQ(moduleFolder({"/m/a/x.c", "/m/b/y.c"}), "/m/b");
    EXPECT_EQ(moduleFolder({"/m/a/x.c", "/m/b/y.c", "/m/c/z.c", "/m/d/w.c"}), "/m/c");
    EXPECT_EQ(moduleFolder({"/m/a/x.c", "/m/b/y.c", "z.c"}), QString()) << "no folder at all";

    ModuleLists lists = windowsMod();
    lists.ui.clear();
    const ComposedBatch refused = composeModuleBatch(Q3Module::Ui, lists, defaultTools());
    EXPECT_FALSE(refused.ready);
    EXPECT_EQ(refused.refusal, "The ui module has no files in the workspace.");
    EXPECT_TRUE(refused.path.isEmpty());

    // Another module's empty list leaves out its include option: a bare -I
    // would take the source for its folder.
    const ComposedBatch cgame = composeModuleBatch(Q3Module::Cgame, lists, defaultTools());
    ASSERT_TRUE(cgame.ready);
    EXPECT_EQ(batchLines(cgame)[4], "c:\\quake3\\bin_nt\\lcc.exe -DQ3_VM -S -Wf-target=bytecode "
                                    "-Wf-g -Ic:\\mymod\\cgame -Ic:\\mymod\\game "
                                    "c:\\mymod\\game\\bg_misc.c");
    ModuleLists gameOnly;
    gameOnly.game = lists.game;
    const ComposedBatch game = composeModuleBatch(Q3Module::Game, gameOnly, defaultTools());
    ASSERT_TRUE(game.ready);
    EXPECT_EQ(batchLines(game)[4], "c:\\quake3\\bin_nt\\lcc.exe -DQ3_VM -S -Wf-target=bytecode "
                                   "-Wf-g -Ic:\\mymod\\game c:\\mymod\\game\\g_main.c");

    lists.game = QStringList{"/bg_misc.c"};
    EXPECT_FALSE(composeModuleBatch(Q3Module::Game, lists, defaultTools()).ready)
        << "a module in the file system root has no folder to build in";
}

TEST(ModuleBatch, PosixFoldersGetNoDriveLineAndSlashes) {
    ModuleLists lists;
    lists.cgame = QStringList{"/home/u/mod/cgame/cg_main.c"};
    lists.game = QStringList{"/home/u/mod/game/g_main.c"};
    lists.ui = QStringList{"/home/u/mod/ui/ui_main.c"};
    Settings settings;
    settings.comPath = "/opt/q3/q3lcc";
    settings.asmPath = "/opt/q3/q3asm";
    const ComposedBatch batch = composeModuleBatch(Q3Module::Ui, lists, settings);
    ASSERT_TRUE(batch.ready);
    EXPECT_EQ(batch.path, "/home/u/mod/ui/twscom.bat");
    const QString compile = "/opt/q3/q3lcc -DQ3_VM -S -Wf-target=bytecode -Wf-g "
                            "-I/home/u/mod/cgame -I/home/u/mod/game -I/home/u/mod/ui ";
    const QString stop = "@if errorlevel 1 goto quit";
    EXPECT_EQ(batchLines(batch), (QStringList{"cd /home/u/mod/ui", "mkdir vm", "cd vm",
                                              compile + "/home/u/mod/game/bg_misc.c", stop,
                                              compile + "/home/u/mod/game/bg_lib.c", stop,
                                              compile + "/home/u/mod/game/q_math.c", stop,
                                              compile + "/home/u/mod/game/q_shared.c", stop,
                                              compile + "/home/u/mod/ui/ui_main.c", stop,
                                              "/opt/q3/q3asm -f ../ui", "cd .."}));
}
