/*
 * Tries out the work a module build does around the assembler, without running one. An assembler
 * list is read into an output name and input files; the same list then decides which .asm files
 * are refused as left over, which are removed before compiling, and where the module will lie. A
 * last part sets the old module aside and puts it back after a failure. The refusal is asked for
 * before the removal, while all the .asm files still exist.
 */
#include "modbuild/ModuleAssembly.h"
#include "BuildTestFiles.h"

#include "workspace/QtPrint.h"
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace modbuild;

TEST(AssemblerList, ReadsTheNamesAsQ3asmDoes) {
    // Without a usable -o the output is q3asm, also when -o is the last word, as in "x -o". An
    // input gets .asm unless it has it: g_main.asm stays, bg_lib becomes bg_lib.asm. Quotes keep
    // "my file" one name, and backslashes stay as written.
    const struct {
        QByteArray text;
        QString output;
        QStringList inputs;
    } cases[] = {
        {"-o \"qagame\"\r\ng_main\r\n../g_syscalls\r\n",
         "qagame",
         {"g_main.asm", "../g_syscalls.asm"}},
        {"g_main.asm  bg_lib\t// a comment\n\"my file\"\n",
         "q3asm",
         {"g_main.asm", "bg_lib.asm", "my file.asm"}},
        {"-o ../../baseq3/vm/cgame cg_main ..\\cg_syscalls",
         "../../baseq3/vm/cgame",
         {"cg_main.asm", "..\\cg_syscalls.asm"}},
        {"", "q3asm", {}},
        {"x -o", "q3asm", {"x.asm"}},
    };
    for (const auto& c : cases) {
        const AssemblerList list = readAssemblerList(c.text);
        EXPECT_EQ(list.output, c.output) << c.text.toStdString();
        EXPECT_EQ(list.inputs, c.inputs) << c.text.toStdString();
    }
}

// A game folder whose list names: a compiled source, a hand-written .asm of
// the vm folder, one left from an earlier build, the syscall list beside the
// sources, and one that is nowhere.
TEST(ModuleAssembly, OnlyALeftOverCompilerOutputOfTheVmFolderIsRefused) {
    QTemporaryDir dir;
    const QString game = QDir(dir.path()).canonicalPath() + "/game";
    // The file and line entries mark an .asm as compiler output; hand.asm below has none and so
    // counts as hand-written.
    const QString lineInfo = "code\nproc f 0 0\nfile \"" + game + "/x.c\"\nline 3\n";
    build_test::writeFile(
        game + "/game.q3asm",
        "-o \"qagame\"\r\ng_main\r\nhand\r\ng_removed\r\n../g_syscalls\r\ngone\r\n");
    build_test::writeFile(game + "/vm/g_main.asm", lineInfo.toUtf8());
    build_test::writeFile(game + "/vm/hand.asm", "equ trap_Print -1\n");
    build_test::writeFile(game + "/vm/g_removed.asm", lineInfo.toUtf8());
    build_test::writeFile(game + "/g_syscalls.asm", lineInfo.toUtf8());
    ModuleAssembly assembly{
        game + "/vm", game + "/game.q3asm", {game + "/g_main.c"}, "q3asm -f ../game"};

    // g_main has its source in the workspace, g_syscalls.asm has line information but lies outside
    // vm, and gone.asm does not exist, which leaves g_removed.
    EXPECT_EQ(leftOverAsmMessages(assembly),
              QStringList{"g_removed.asm is left from an earlier build: its source is not in the "
                          "workspace"});
    EXPECT_EQ(moduleFileOf(assembly), game + "/vm/qagame.qvm");

    removeCompiledAsm(assembly);
    EXPECT_FALSE(QFileInfo::exists(game + "/vm/g_main.asm")) << "written fresh by the build";
    EXPECT_TRUE(QFileInfo::exists(game + "/vm/g_removed.asm")) << "not this build's to remove";
    EXPECT_TRUE(QFileInfo::exists(game + "/vm/hand.asm"));

    assembly.listFile = game + "/missing.q3asm";
    EXPECT_TRUE(leftOverAsmMessages(assembly).isEmpty());
    EXPECT_EQ(moduleFileOf(assembly), QString());
}

TEST(KeptModule, PutsTheOldModuleBackWithItsTimeStamp) {
    QTemporaryDir dir;
    const QString module = dir.filePath("vm/qagame.qvm");
    build_test::writeFile(module, "old module");
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        // ReadWrite, because WriteOnly would empty the file; the block closes it before the module
        // is kept.
        QFile file(module);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    KeptModule kept;
    kept.keep(module);
    ASSERT_TRUE(kept.isKept());
    QFile::remove(module); // as q3asm does before it reports its errors
    QString error;
    ASSERT_TRUE(kept.putBack(&error)) << error.toStdString();
    EXPECT_EQ(build_test::readBytes(module), "old module");
    // Compared in whole seconds, as a file system may store less than milliseconds.
    EXPECT_EQ(QFileInfo(module).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());

    KeptModule none;
    none.keep(dir.filePath("vm/cgame.qvm"));
    EXPECT_FALSE(none.isKept());
    EXPECT_FALSE(none.putBack(&error));
}
