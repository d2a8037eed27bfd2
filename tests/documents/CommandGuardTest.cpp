#include "documents/frmDocument.h"
#include "editor/srcText.h"
#include "platform/ScriptedDialogs.h"
#include "support/DocumentWindows.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

using namespace test_support;

namespace {
const char* const kCommands[] = {"mnuFileClose", "mnuFileSave", "mnuFileSaveAs",
                                 "mnuFilePrint", "mnuEditUndo", "mnuEditRedo",
                                 "mnuEditCut",   "mnuEditCopy", "mnuEditPaste"};
const char* const kButtons[] = {"Save", "Cut", "Copy", "Paste", "Print"};
} // namespace

TEST(CommandGuards, FileAndEditCommandsDoNothingWithoutADocument) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    QApplication::clipboard()->setText("clip");
    for (const char* name : kCommands)
        clickMenu(*main, name);
    for (const char* key : kButtons)
        main->cToolbar1_ButtonClick(key);
    EXPECT_TRUE(dialogs->calls.isEmpty());
    EXPECT_TRUE(test_support::mdiArea(*main)->subWindowList().isEmpty());
    EXPECT_EQ(QApplication::clipboard()->text(), QString("clip"));
}

// With a Find in Files window active the document behind it is left alone.
TEST(CommandGuards, FindInFilesWindowsShieldTheDocuments) {
    for (const char* window : {"frmOut", "frmFnF"}) {
        ScopedScriptedDialogs dialogs;
        LoadedMainWindow main;
        main->NewDocument();
        frmDocument* document = activeDocument(*main);
        typeInto(*main, "int a;");
        document->code->SelectAll();
        QApplication::clipboard()->setText("clip");
        QMdiSubWindow* other = addFindInFilesWindow(*main, window);
        for (const char* name : kCommands) {
            if (QLatin1String(name) != QLatin1String("mnuFileClose"))
                clickMenu(*main, name);
        }
        for (const char* key : kButtons)
            main->cToolbar1_ButtonClick(key);
        EXPECT_TRUE(dialogs->calls.isEmpty()) << window;
        EXPECT_EQ(document->code->Text(), QString("int a;")) << window;
        EXPECT_EQ(QApplication::clipboard()->text(), QString("clip")) << window;
        EXPECT_EQ(test_support::mdiArea(*main)->currentSubWindow(), other) << window;
        // Close acts on any child window.
        clickMenu(*main, "mnuFileClose");
        EXPECT_TRUE(
            waitUntil([&] { return test_support::mdiArea(*main)->subWindowList().size() == 1; }));
        EXPECT_EQ(test_support::mdiArea(*main)->subWindowList().first(), document) << window;
    }
}
