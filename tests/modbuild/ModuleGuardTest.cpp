// A module build gives the same result on a used tree as on a fresh one,
// keeps the last good module when the assembler fails, and links the
// assembler's errors to C lines: the real rd runs stand-ins for q3lcc and
// q3asm that write and read .asm files as the real ones do.
#include "BuildTestFiles.h"
#include "modbuild/BuildCommands.h"
#include "modbuild/PaneSections.h"
#include "platform/ScriptedDialogs.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "support/FakeHosts.h"
#include "support/TestEnvironment.h"
#include "workspace/Workspace.h"

#include "workspace/QtPrint.h"
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace build_test;

namespace {

// q3lcc: writes NAME.asm with line information, one "line N" per source
// line; fails on "#error", writes nothing for "#nowrite".
const char* const compiler = R"(for f; do :; done
base=$(basename "$f" .c)
if grep -q '#error' "$f"; then echo "$f:1: syntax error" >&2; exit 1; fi
if grep -q '#nowrite' "$f"; then exit 0; fi
{ echo code; echo "proc $base 0 0"; echo "file \"$f\""; n=0
  while IFS= read -r l; do n=$((n+1)); echo "line $n"; echo "$l"; done < "$f"; } > "$base.asm"
)";

// q3asm -f LIST: deletes the module first, then fails on a missing .asm or
// one holding UNDEFINED, else writes the module from the .asm files.
const char* const assembler = R"(out=q3asm; names=
set -- $(tr -d '\r"' < "$2.q3asm")
while [ $# -gt 0 ]; do
  if [ "$1" = -o ]; then out=$2; shift 2; continue; fi
  names="$names $1"; shift
done
rm -f "$out.qvm"
for n in $names; do
  if [ ! -f "$n.asm" ]; then
    echo; echo '************ ERROR ************'; echo "Error opening $n.asm: No such file or directory"; exit 1
  fi
done
failed=0
for n in $names; do
  k=$(grep -n UNDEFINED "$n.asm" | head -1 | cut -d: -f1)
  if [ -n "$k" ]; then echo "$n:$k error: symbol G_ModHelper undefined" >&2; failed=1; fi
done
[ $failed = 0 ] || exit $failed
for n in $names; do cat "$n.asm"; done > "$out.qvm"
)";

// Runs the real build commands on a temporary mod of three C sources and one hand-written .asm,
// with the two scripts above as tools. A test changes the sources or the workspace between two
// builds and compares what the pane shows and what the module holds. The tree stays between the
// builds of one test, which is what makes it a used one.
class ModuleGuard : public ::testing::Test {
protected:
    void SetUp() override {
        writeTool(root() + "/tools/q3lcc", compiler);
        writeTool(root() + "/tools/q3asm", assembler);
        settings.comPath = root() + "/tools/q3lcc";
        settings.asmPath = root() + "/tools/q3asm";
        for (const char* name : {"g_main", "g_other", "g_removed"})
            writeFile(source(name), "int " + QByteArray(name) + ";\n");
        writeFile(game() + "/game.q3asm",
                  "-o \"qagame\"\r\ng_main\r\ng_other\r\ng_removed\r\n../g_syscalls\r\n");
        // Lies beside the sources; the list reaches it as ../g_syscalls because the assembler runs
        // in the vm folder.
        writeFile(game() + "/g_syscalls.asm", "code\nequ trap_Print -1\n");
        openWorkspace({"g_main", "g_other", "g_removed"});
    }
    QString root() const { return QDir(dir.path()).canonicalPath(); }
    QString game() const { return root() + "/game"; }
    QString source(const char* name) const { return game() + '/' + name + ".c"; }
    QString module() const { return game() + "/vm/qagame.qvm"; }
    // Replaces the workspace file and loads it again, but leaves the files on disk alone. Calling
    // it with fewer names thus takes a source out of the build while its .c and its compiled .asm
    // stay in the tree.
    void openWorkspace(const QList<const char*>& names) {
        QByteArray text;
        for (const char* name : names)
            text += "GAME=" + source(name).toUtf8() + "\r\n";
        writeFile(root() + "/mod.tws", text + "\r\n");
        ASSERT_TRUE(model.LoadWorkspace(root() + "/mod.tws"));
    }
    // Starting a build returns at once, so this waits up to a minute for its end; the pane and the
    // files are complete only then.
    void build() {
        commands.mnuBuildgameQVM_Click();
        ASSERT_TRUE(test_support::waitUntil([&] { return !commands.isBuilding(); }, 60000));
    }
    QString shown() const { return pane.lines.join('\n'); }

    test_support::ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    QWidget parent;
    Settings settings;
    BuildSettings buildSettings;
    workspace::Workspace model;
    test_support::RecordingOutputPane pane;
    modbuild::PaneSections sections{pane};
    test_support::RecordingSourceOpener sources;
    // Declared last because it is given the members above it: they are constructed before it and
    // destroyed after it.
    BuildCommands commands{parent, settings, buildSettings, model, sections, sources};
};

} // namespace

TEST_F(ModuleGuard, ARemovedSourcesLeftOverAsmFailsTheBuildAsOnAFreshTree) {
    build();
    ASSERT_EQ(pane.result, "Build succeeded") << shown().toStdString();
    const QByteArray built = readBytes(module());

    // The first build left vm/g_removed.asm behind, and the list still names it. Linking it would
    // succeed here but not on a fresh tree.
    openWorkspace({"g_main", "g_other"});
    build();
    const QString message =
        "g_removed.asm is left from an earlier build: its source is not in the workspace";
    // The whole pane is compared, which shows that the build stopped before any tool printed a
    // line.
    EXPECT_EQ(pane.lines, (QStringList{"Compiling...", message, "Done"}));
    EXPECT_EQ(pane.failedLines(), QStringList{message});
    EXPECT_EQ(pane.result, "Build failed");
    EXPECT_EQ(readBytes(module()), built);

    // On a fresh tree the same workspace fails too, in the assembler's words.
    QDir(game() + "/vm").removeRecursively();
    // With vm gone there is no old .asm to refuse, so the batch runs. It writes g_main.asm and
    // g_other.asm anew, and the assembler stops at g_removed.
    build();
    EXPECT_TRUE(pane.lines.contains("Error opening g_removed.asm: No such file or directory"))
        << shown().toStdString();
    EXPECT_EQ(pane.result, "Build failed");
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

TEST_F(ModuleGuard, AFailedAssemblerKeepsThePreviousModuleAndItsErrorOpensTheCLine) {
    build();
    const QByteArray built = readBytes(module());
    // Makes sure there is a module to keep; otherwise a module absent both before and after would
    // compare equal below.
    ASSERT_NE(built, "<missing>");

    writeFile(source("g_other"), "int g_other;\nint x = UNDEFINED;\n");
    build();
    // indexOf wants the expression to match the whole line, hence the closing ".*".
    const int error = pane.lines.indexOf(QRegularExpression("g_other:\\d+ error: symbol.*"));
    ASSERT_GE(error, 0) << shown().toStdString();
    EXPECT_TRUE(pane.lines.contains("The previous qagame.qvm was kept")) << shown().toStdString();
    EXPECT_EQ(pane.lines.last(), "Done");
    EXPECT_EQ(pane.result, "Build failed");
    // The assembler script deletes the module before it fails, so equal bytes mean that it was put
    // back.
    EXPECT_EQ(readBytes(module()), built);

    commands.lstOut_DblClick(error);
    EXPECT_EQ(sources.opened, QStringList{source("g_other") + ":2"}) << "the C line, not the .asm";
}

TEST_F(ModuleGuard, EachCompiledAsmIsWrittenFreshSoAnOldOneIsNeverLinked) {
    build();
    ASSERT_TRUE(QFile::exists(game() + "/vm/g_other.asm"));
    // The compiler script now succeeds without writing an .asm. If the build did not remove the
    // first build's g_other.asm beforehand, the assembler would link it and report success.
    writeFile(source("g_other"), "#nowrite\n");
    build();
    EXPECT_TRUE(pane.lines.contains("Error opening g_other.asm: No such file or directory"))
        << shown().toStdString();
    EXPECT_EQ(pane.result, "Build failed");
    EXPECT_TRUE(pane.lines.contains("The previous qagame.qvm was kept"));
}

TEST_F(ModuleGuard, QvmDefinesGoOnEveryCompileLine) {
    buildSettings.qvmDefines = "-DMISSIONPACK";
    build();
    const QStringList batch = QString::fromUtf8(readBytes(game() + "/twscom.bat")).split("\r\n");
    int compiles = 0;
    for (const QString& line : batch)
        if (line.startsWith(settings.comPath)) {
            ++compiles;
            // The defines stand behind the fixed options and before the include folders.
            EXPECT_TRUE(line.startsWith(settings.comPath +
                                        " -DQ3_VM -S -Wf-target=bytecode -Wf-g -DMISSIONPACK -I"))
                << line.toStdString();
        }
    // Without the count, a batch with no compile line at all would pass the loop.
    EXPECT_EQ(compiles, 3);
    EXPECT_EQ(pane.result, "Build succeeded");
}
