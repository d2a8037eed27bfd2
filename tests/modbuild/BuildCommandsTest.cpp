// The build commands on a stand-in output pane and a workspace model, without
// the main window; the real rd runs stand-in tools.
#include "modbuild/BuildCommands.h"
#include "BuildTestFiles.h"
#include "modbuild/PaneSections.h"
#include "platform/ScriptedDialogs.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "support/FakeHosts.h"
#include "support/TestEnvironment.h"
#include "workspace/Workspace.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace build_test;

namespace {

class BuildCommandsOnFakes : public ::testing::Test {
protected:
    test_support::ScopedScriptedDialogs dialogs;
    QWidget parent;
    Settings settings;
    BuildSettings buildSettings;
    workspace::Workspace model;
    test_support::RecordingOutputPane pane;
    modbuild::PaneSections sections{pane};
    test_support::RecordingSourceOpener sources;
    BuildCommands commands{parent, settings, buildSettings, model, sections, sources};
    QTemporaryDir dir;
};

} // namespace

TEST_F(BuildCommandsOnFakes, WithoutAWorkspaceSaysSoAndBuildsNothing) {
    pane.appendLine("earlier output");
    commands.mnuBuildgameQVM_Click();
    commands.mnuBuildEXE_Click();
    ASSERT_EQ(dialogs->messages().size(), 2);
    EXPECT_EQ(dialogs->messages().first().text, QString("You need to have a Workspace Loaded"));
    EXPECT_EQ(dialogs->messages().first().title, QString("Tarnwix"));
    EXPECT_EQ(pane.lines, QStringList{"earlier output"});
}

TEST_F(BuildCommandsOnFakes, GameBuildUsesTheSettingsToolsAndWritesToThePane) {
    const QString source = dir.filePath("game/g_main.c");
    writeFile(source, "int vmMain(void) { return 0; }\n");
    writeTool(dir.filePath("tools/lcc"), "echo \"lcc saw $#\"\n");
    writeTool(dir.filePath("tools/asm"), "echo \"asm $*\"\n");
    writeFile(dir.filePath("mod.tws"), "GAME=" + source.toUtf8() + "\r\n\r\n");
    ASSERT_TRUE(model.LoadWorkspace(dir.filePath("mod.tws")));
    settings.comPath = dir.filePath("tools/lcc");
    settings.asmPath = dir.filePath("tools/asm");

    commands.mnuBuildgameQVM_Click();
    ASSERT_TRUE(test_support::waitUntil([&] { return !commands.isBuilding(); }, 60000));

    EXPECT_TRUE(dialogs->messages().isEmpty());
    ASSERT_GE(pane.lines.size(), 3);
    EXPECT_EQ(pane.lines.first(), QString("Compiling..."));
    EXPECT_TRUE(pane.lines.contains("asm -f ../game")) << pane.lines.join('\n').toStdString();
    EXPECT_EQ(pane.lines.last(), QString("Done"));
    EXPECT_FALSE(commands.isBuilding());
}
