#include "documents/frmDocument.h"
#include "editor/srcText.h"
#include "platform/ScriptedDialogs.h"
#include "support/DocumentWindows.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

using namespace test_support;
using platform::ScriptedDialogs;

namespace {
const QString kSourceFilter = "Source Files (*.c, *.h)|*.c;*.h|All Files (*.*)|*.*";
}

TEST(Save, UntitledSaveAndSaveAsTakeTheChosenNameAsCaption) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    QTemporaryDir dir;
    main->NewDocument();
    typeInto(*main, "int a;");
    dialogs->answerSave(dir.filePath("a.c"));
    clickMenu(*main, "mnuFileSave");
    EXPECT_EQ(activeDocument(*main)->windowTitle(), dir.filePath("a.c"));
    EXPECT_EQ(readBytes(dir.filePath("a.c")), QByteArray("int a;"));

    dialogs->answerSave(dir.filePath("b.h"));
    clickMenu(*main, "mnuFileSaveAs");
    EXPECT_EQ(activeDocument(*main)->windowTitle(), dir.filePath("b.h"));
    EXPECT_EQ(readBytes(dir.filePath("b.h")), QByteArray("int a;"));

    ASSERT_EQ(dialogs->calls.size(), 2);
    EXPECT_EQ(dialogs->calls[0].title, QString("Save"));
    EXPECT_EQ(dialogs->calls[1].title, QString("Save As"));
    for (const auto& call : dialogs->calls) {
        EXPECT_EQ(call.kind, ScriptedDialogs::Kind::SaveFile);
        EXPECT_EQ(call.file.filter, kSourceFilter);
    }
}

TEST(Save, CancelledDialogChangesNothing) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    main->NewDocument();
    typeInto(*main, "int a;");
    dialogs->cancelNextSave();
    clickMenu(*main, "mnuFileSave");
    dialogs->cancelNextSave();
    clickMenu(*main, "mnuFileSaveAs");
    EXPECT_EQ(activeDocument(*main)->windowTitle(), QString("*Source 1"));
    EXPECT_EQ(activeDocument(*main)->code->Text(), QString("int a;"));
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

// A save that cannot be written says which file and why, and leaves the
// document, its caption and the file on disk as they were.
TEST(Save, FailedSaveIsReportedAndLosesNothing) {
    QTemporaryDir dir;
    const QString original = writeFile(dir, "g_main.c", "int old;\n");
    QDir(dir.path()).mkdir("locked");
    const QString locked = dir.filePath("locked/g_main.c");
    QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner);
    const bool lockedWorks = !QFile(dir.filePath("locked/probe")).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkdir("folder.c");
    const struct {
        const char* name;
        QString target;
        bool throughDialog;
    } cases[] = {
        {"read-only folder", locked, true},
        {"folder that is gone", dir.filePath("gone/g_main.c"), true},
        {"a folder in the way", dir.filePath("folder.c"), true},
        {"own file's folder gone", QString(), false},
    };
    for (const auto& c : cases) {
        if (c.target == locked && !lockedWorks) {
            // Root writes into read-only folders; the other cases still run.
            std::cerr << "read-only folder case not shown: this user writes anyway\n";
            continue;
        }
        ScopedScriptedDialogs dialogs;
        LoadedMainWindow main;
        QTemporaryDir own;
        const QString ownPath = writeFile(own, "g_own.c", "int own;\n");
        main->OpenDocument(c.throughDialog ? original : ownPath);
        typeInto(*main, "x");
        const QString caption = activeDocument(*main)->windowTitle();
        QString target = c.target;
        if (c.throughDialog) {
            dialogs->answerSave(target);
            clickMenu(*main, "mnuFileSaveAs");
        } else {
            target = ownPath;
            own.remove();
            clickMenu(*main, "mnuFileSave");
        }
        ASSERT_EQ(dialogs->messages().size(), 1) << c.name;
        const auto message = dialogs->messages().first();
        EXPECT_EQ(message.icon, platform::MsgIcon::Critical) << c.name;
        const QString prefix = "Unable to save " + target + ".\n\n";
        EXPECT_TRUE(message.text.startsWith(prefix)) << message.text.toStdString();
        EXPECT_GT(message.text.size(), prefix.size()) << c.name << ": no reason given";
        EXPECT_EQ(activeDocument(*main)->windowTitle(), caption) << c.name;
        EXPECT_TRUE(activeDocument(*main)->code->Text().startsWith("xint")) << c.name;
        EXPECT_EQ(readBytes(original), QByteArray("int old;\n")) << c.name;
    }
}

TEST(Save, FilesSurviveOpenAndSaveByteForByte) {
    for (const char* name : {"lf.c", "crlf.c", "latin1.c", "utf8.c"}) {
        ScopedScriptedDialogs dialogs;
        LoadedMainWindow main;
        QTemporaryDir dir;
        const QByteArray bytes = readBytes(fixturesDir() + "/documents/" + name);
        ASSERT_FALSE(bytes.isEmpty()) << name;
        const QString path = writeFile(dir, name, bytes);
        main->OpenDocument(path);
        clickMenu(*main, "mnuFileSave");
        EXPECT_EQ(readBytes(path), bytes) << name;
        dialogs->answerSave(dir.filePath("copy.c"));
        clickMenu(*main, "mnuFileSaveAs");
        EXPECT_EQ(readBytes(dir.filePath("copy.c")), bytes) << name;
        EXPECT_TRUE(dialogs->messages().isEmpty()) << name;
    }
}
