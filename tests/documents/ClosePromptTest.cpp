#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "platform/InstanceLock.h"
#include "platform/ScriptedDialogs.h"
#include "startup/Instance.h"
#include "support/DocumentWindows.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMdiArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace test_support;
using platform::MsgResult;
using platform::ScriptedDialogs;

namespace {
int prompts(const ScriptedDialogs& dialogs) {
    int n = 0;
    for (const auto& m : dialogs.messages())
        n += m.title == "Save Changes?";
    return n;
}

bool settingsWritten() {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, "Tarnwix", "Tarnwix");
    return s.contains("Settings/MainWidth");
}
} // namespace

TEST(ClosePrompt, UntouchedWindowsCloseWithoutAsking) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    QTemporaryDir dir;
    main->NewDocument();
    clickMenu(*main, "mnuFileClose");
    // An opened C file: colouring on load and moving the caret are no changes.
    main->OpenDocument(writeFile(dir, "g_main.c", "int x;\nint y;\n"));
    frmDocument* document = activeDocument(*main);
    QTest::keyClick(document->code->RTFBox(), Qt::Key_Down);
    QTest::keyClick(document->code->RTFBox(), Qt::Key_End, Qt::ShiftModifier);
    clickMenu(*main, "mnuEditCopy");
    clickMenu(*main, "mnuFileClose");
    EXPECT_TRUE(waitUntil([&] { return test_support::mdiArea(*main)->subWindowList().isEmpty(); }));
    EXPECT_TRUE(dialogs->calls.isEmpty());
}

TEST(ClosePrompt, EveryKindOfChangeAsks) {
    const struct {
        const char* name;
        std::function<void(frmMain&)> change;
    } cases[] = {
        {"typing", [](frmMain& m) { typeInto(m, "int"); }},
        {"menu paste",
         [](frmMain& m) {
             QApplication::clipboard()->setText("pasted");
             clickMenu(m, "mnuEditPaste");
         }},
        {"toolbar cut",
         [](frmMain& m) {
             activeDocument(m)->code->setText("abc");
             activeDocument(m)->noteTextSaved();
             activeDocument(m)->code->SelectAll();
             m.cToolbar1_ButtonClick("Cut");
         }},
        {"menu undo",
         [](frmMain& m) {
             activeDocument(m)->code->InsertCode("x;");
             activeDocument(m)->noteTextSaved();
             clickMenu(m, "mnuEditUndo");
         }},
        {"key redo",
         [](frmMain& m) {
             activeDocument(m)->code->InsertCode("x;");
             clickMenu(m, "mnuEditUndo");
             activeDocument(m)->noteTextSaved();
             QTest::keySequence(activeDocument(m)->code->RTFBox(),
                                QKeySequence::keyBindings(QKeySequence::Redo).first());
             EXPECT_EQ(activeDocument(m)->code->Text(), QString("x;"));
         }},
    };
    for (const auto& c : cases) {
        ScopedScriptedDialogs dialogs;
        LoadedMainWindow main;
        main->NewDocument();
        c.change(*main);
        EXPECT_TRUE(activeDocument(*main)->bDirty) << c.name;
        dialogs->answerMessage(MsgResult::No);
        clickMenu(*main, "mnuFileClose");
        ASSERT_EQ(dialogs->messages().size(), 1) << c.name;
        const auto prompt = dialogs->messages().first();
        EXPECT_EQ(prompt.text, QString("Would you like to save changes made to Source 1?"));
        EXPECT_EQ(prompt.title, QString("Save Changes?"));
        EXPECT_EQ(prompt.buttons, platform::MsgButtons::SaveDontSaveCancel);
        EXPECT_TRUE(waitUntil([&] {
            return test_support::mdiArea(*main)->subWindowList().isEmpty();
        })) << c.name;
    }
}

// A save leaves the document clean: closing it then asks nothing until it is
// typed in again; Yes saves under the caption (a file deleted meanwhile is
// made again).
TEST(ClosePrompt, ASavedDocumentAsksOnlyAfterItChangesAgain) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    QTemporaryDir dir;
    const QString path = writeFile(dir, "g_main.c", "int x;\n");
    const QString other = writeFile(dir, "g_other.c", "int y;\n");
    main->OpenDocument(path);
    typeInto(*main, "//");
    clickMenu(*main, "mnuFileSave");
    EXPECT_EQ(readBytes(path), QByteArray("//int x;\n"));
    EXPECT_TRUE(dialogs->calls.isEmpty()); // saved silently under its caption
    EXPECT_FALSE(activeDocument(*main)->bDirty);
    typeInto(*main, "a");
    QFile::remove(path);
    dialogs->answerMessage(MsgResult::Yes);
    clickMenu(*main, "mnuFileClose");
    EXPECT_EQ(prompts(*dialogs), 1);
    EXPECT_EQ(readBytes(path), QByteArray("//aint x;\n"));
    EXPECT_TRUE(waitUntil([&] { return test_support::mdiArea(*main)->subWindowList().isEmpty(); }));

    main->OpenDocument(other);
    typeInto(*main, "//");
    clickMenu(*main, "mnuFileSave");
    clickMenu(*main, "mnuFileClose");
    EXPECT_TRUE(waitUntil([&] { return test_support::mdiArea(*main)->subWindowList().isEmpty(); }));
    EXPECT_EQ(prompts(*dialogs), 1) << "a saved document closes without asking";
}

TEST(ClosePrompt, EscapeAtTheQuestionKeepsTheWindow) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    main->NewDocument();
    typeInto(*main, "keep me");
    dialogs->answerMessageEscape();
    clickMenu(*main, "mnuFileClose");
    EXPECT_EQ(prompts(*dialogs), 1);
    EXPECT_EQ(dialogs->calls.size(), 1) << "no save dialog after Escape";
    EXPECT_EQ(captions(*main), QStringList({"*Source 1"}));
    EXPECT_EQ(activeDocument(*main)->code->Text(), QString("keep me"));
    EXPECT_TRUE(activeDocument(*main)->bDirty);
}

TEST(ClosePrompt, YesOnAnUntitledWindowSavesThroughItsOwnDialog) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    QTemporaryDir dir;
    main->NewDocument();
    typeInto(*main, "text");
    dialogs->answerMessage(MsgResult::Yes);
    dialogs->answerSave(dir.filePath("notes.txt"));
    clickMenu(*main, "mnuFileClose");
    const auto save = dialogs->calls.at(1);
    EXPECT_EQ(save.kind, ScriptedDialogs::Kind::SaveFile);
    EXPECT_EQ(save.title, QString("Save"));
    EXPECT_EQ(save.file.filter, QString("All Files (*.*)|*.*"));
    EXPECT_EQ(readBytes(dir.filePath("notes.txt")), QByteArray("text"));
    EXPECT_TRUE(waitUntil([&] { return test_support::mdiArea(*main)->subWindowList().isEmpty(); }));
}

// Escape at the question, Yes with the dialog cancelled, or Yes with a save
// that fails or is refused (a read-only file), keeps the window; closing the main window then stops
// before anything is released.
TEST(ClosePrompt, KeptWindowStopsTheMainWindowsClose) {
    QTemporaryDir dir;
    const QString gone = dir.filePath("gone/g_main.c");
    const QString readOnly = writeFile(dir, "ro.c", "int old;\n");
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const struct {
        const char* name;
        std::function<void(ScriptedDialogs&)> answers;
    } cases[] = {
        {"Escape", [](ScriptedDialogs& d) { d.answerMessageEscape(); }},
        {"dialog cancelled",
         [](ScriptedDialogs& d) {
             d.answerMessage(MsgResult::Yes);
             d.cancelNextSave();
         }},
        {"save failed",
         [&](ScriptedDialogs& d) {
             d.answerMessage(MsgResult::Yes);
             d.answerSave(gone);
         }},
        {"file read-only",
         [&](ScriptedDialogs& d) {
             d.answerMessage(MsgResult::Yes);
             d.answerSave(readOnly);
         }},
    };
    for (const auto& c : cases) {
        // Another test in this process may have closed a main window already.
        QSettings(QSettings::IniFormat, QSettings::UserScope, "Tarnwix", "Tarnwix").clear();
        ASSERT_TRUE(startup::IsFirstInstance(QLatin1String(startup::kInstanceMutexName)));
        ScopedScriptedDialogs dialogs;
        LoadedMainWindow main;
        main->NewDocument();
        typeInto(*main, "keep me");
        main->NewDocument();
        typeInto(*main, "and me");
        c.answers(*dialogs);
        EXPECT_FALSE(main.close()) << c.name;
        // The first window kept the close from going further: the second was
        // not asked, and nothing was released or written.
        EXPECT_EQ(prompts(*dialogs), 1) << c.name;
        EXPECT_EQ(captions(*main), QStringList({"*Source 1", "*Source 2"})) << c.name;
        EXPECT_TRUE(main->isVisible()) << c.name;
        EXPECT_TRUE(startup::IsMainWindow(main.get())) << c.name;
        platform::InstanceLock other;
        EXPECT_FALSE(other.acquire(QLatin1String(startup::kInstanceMutexName))) << c.name;
        EXPECT_FALSE(settingsWritten()) << c.name;
        auto* first =
            qobject_cast<frmDocument*>(test_support::mdiArea(*main)->subWindowList().first());
        EXPECT_EQ(first->code->Text(), QString("keep me")) << c.name;

        // Answering No everywhere lets the close run to its end.
        dialogs->answerMessage(MsgResult::No);
        dialogs->answerMessage(MsgResult::No);
        EXPECT_TRUE(main.close()) << c.name;
        EXPECT_TRUE(settingsWritten()) << c.name;
    }
}

// The mark and the prompt follow the undo stack: back at the saved text the
// document is as its file, whether it got there by undo or by redo.
TEST(ClosePrompt, UndoBackToTheSavedTextClearsTheMarkAndThePrompt) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    QTemporaryDir dir;
    const QString path = writeFile(dir, "cg_main.c", "int x;\n");
    main->OpenDocument(path);
    frmDocument* document = activeDocument(*main);
    const auto state = [&] { return document->windowTitle() + (document->bDirty ? " dirty" : ""); };
    EXPECT_EQ(state(), path);

    typeInto(*main, "ab");
    EXPECT_EQ(state(), "*" + path + " dirty");
    clickMenu(*main, "mnuEditUndo");
    EXPECT_EQ(document->code->Text(), QString("int x;\r\n"));
    EXPECT_EQ(state(), path) << "undone back to the file's text";

    typeInto(*main, "a");
    clickMenu(*main, "mnuFileSave");
    EXPECT_EQ(state(), path);
    typeInto(*main, "b"); // right after the saved typing: a step of its own
    EXPECT_EQ(state(), "*" + path + " dirty");
    clickMenu(*main, "mnuEditUndo");
    EXPECT_EQ(state(), path) << "back at the saved a";
    clickMenu(*main, "mnuEditUndo");
    EXPECT_EQ(state(), "*" + path + " dirty") << "before the saved a";
    QTest::keySequence(document->code->RTFBox(),
                       QKeySequence::keyBindings(QKeySequence::Redo).first());
    EXPECT_EQ(state(), path) << "redone to the saved a";

    // Undone below the save and changed otherwise: the saved text is out of reach.
    clickMenu(*main, "mnuEditUndo");
    typeInto(*main, "c");
    EXPECT_EQ(state(), "*" + path + " dirty");

    clickMenu(*main, "mnuEditUndo");
    QTest::keySequence(document->code->RTFBox(),
                       QKeySequence::keyBindings(QKeySequence::Redo).first());
    EXPECT_TRUE(document->bDirty);
    dialogs->answerMessage(MsgResult::No);
    clickMenu(*main, "mnuFileClose");
    EXPECT_EQ(prompts(*dialogs), 1);
    EXPECT_EQ(readBytes(path), QByteArray("aint x;\n"));
}

// At File > Exit each changed document asks in turn; Save writes it, Don't
// Save drops it, Cancel keeps it, the program running and every window that
// had nothing to ask.
TEST(ClosePrompt, ExitAsksSaveDontSaveOrCancelForEachChangedDocument) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        MsgResult second;
        bool closes;
        QByteArray secondFile;
    } cases[] = {
        {"Save", MsgResult::Yes, true, "bint b;\n"},
        {"Don't Save", MsgResult::No, true, "int b;\n"},
        {"Cancel", MsgResult::Cancel, false, "int b;\n"},
    };
    for (const auto& c : cases) {
        ScopedScriptedDialogs dialogs;
        LoadedMainWindow main;
        const QString first = writeFile(dir, "a.c", "int a;\n");
        const QString second = writeFile(dir, "b.c", "int b;\n");
        const QString untouched = writeFile(dir, "c.c", "int c;\n");
        main->OpenDocument(untouched); // asks nothing, so goes last
        main->OpenDocument(first);
        typeInto(*main, "a");
        main->OpenDocument(second);
        typeInto(*main, "b");
        dialogs->answerMessage(MsgResult::Yes);
        dialogs->answerMessage(c.second);
        // Each document that asks is the one in front while it asks.
        QStringList inFront;
        dialogs->onMessage = [&](const platform::ScriptedDialogs::Call&) {
            inFront << test_support::mdiArea(*main)->activeSubWindow()->windowTitle();
        };
        clickMenu(*main, "mnuFileExit");
        dialogs->onMessage = nullptr;
        EXPECT_EQ(inFront, QStringList({"*" + first, "*" + second})) << c.name;
        const auto asked = dialogs->messages();
        ASSERT_EQ(asked.size(), 2) << c.name;
        EXPECT_EQ(asked[0].text, "Would you like to save changes made to " + first + "?");
        EXPECT_EQ(asked[1].text, "Would you like to save changes made to " + second + "?");
        EXPECT_EQ(asked[1].buttons, platform::MsgButtons::SaveDontSaveCancel);
        EXPECT_EQ(readBytes(first), QByteArray("aint a;\n")) << c.name;
        EXPECT_EQ(readBytes(second), c.secondFile) << c.name;
        if (c.closes) {
            EXPECT_TRUE(main.waitUntilDeleted()) << c.name;
        } else {
            EXPECT_TRUE(main->isVisible()) << c.name;
            EXPECT_EQ(captions(*main), QStringList({untouched, "*" + second})) << c.name;
        }
    }
}
