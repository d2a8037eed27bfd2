// Document windows and the files behind them: what cannot be opened, what a
// save asks first, and what it says when it fails.
#include "documents/DocumentCommands.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "platform/ScriptedDialogs.h"
#include "support/DocumentWindows.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace test_support;
using platform::MsgResult;
using platform::ScriptedDialogs;

namespace {

QList<ScriptedDialogs::Call> titled(const ScriptedDialogs& dialogs, const QString& title) {
    QList<ScriptedDialogs::Call> found;
    for (const auto& m : dialogs.messages())
        if (m.title == title)
            found << m;
    return found;
}

// Types one character that has no key of its own on a US keyboard.
void typeCharacter(frmMain& main, const QString& character) {
    QWidget* box = activeDocument(main)->code->RTFBox();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
}

TEST(DocumentFiles, WhatCannotBeReadOpensNoWindow) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.c");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString locked = writeFile(dir, "locked.c", "int secret;\n");
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    const bool lockedShows = ::geteuid() != 0;
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {fifo, "It is a pipe (FIFO), not a regular file"},
        {"/dev/zero", "It is a device, not a regular file"},
        {dir.path(), "Is a directory"},
        {locked, "Permission denied"},
    };
    for (const auto& c : cases) {
        if (c.path == locked && !lockedShows) {
            std::cerr << "unreadable-file case not shown: root reads it anyway\n";
            continue;
        }
        ScopedScriptedDialogs dialogs;
        LoadedMainWindow main;
        EXPECT_EQ(main->documents().OpenDocument(c.path), nullptr) << c.reason;
        EXPECT_TRUE(test_support::mdiArea(*main)->subWindowList().isEmpty()) << c.reason;
        const auto failures = titled(*dialogs, "Open Failed");
        ASSERT_EQ(failures.size(), 1) << c.reason;
        EXPECT_EQ(failures[0].text, "Unable to open " + c.path + ".\n\n" + c.reason);
        EXPECT_EQ(failures[0].icon, platform::MsgIcon::Critical);
    }
}

TEST(DocumentFiles, OddButReadableFilesOpen) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty.c", ""},
        {"binary.c", QByteArray("\x7f"
                                "ELF\0\0\x01\x02\r\n\xff",
                                11)},
        {"latin1.txt", "caf\xe9\r\n"},
    };
    for (const auto& c : cases) {
        ScopedScriptedDialogs dialogs;
        LoadedMainWindow main;
        const QString path = writeFile(dir, c.name, c.bytes);
        frmDocument* document = main->documents().OpenDocument(path);
        ASSERT_NE(document, nullptr) << c.name;
        EXPECT_EQ(document->windowTitle(), path);
        EXPECT_TRUE(dialogs->calls.isEmpty()) << c.name;
        clickMenu(*main, "mnuFileSave");
        EXPECT_EQ(readBytes(path).toHex().toStdString(), c.bytes.toHex().toStdString()) << c.name;
    }
    // A name that is not there is a new file: an empty window that a save makes.
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    ASSERT_NE(main->documents().OpenDocument(dir.filePath("new.c")), nullptr);
    typeInto(*main, "int x;");
    clickMenu(*main, "mnuFileSave");
    EXPECT_EQ(readBytes(dir.filePath("new.c")), QByteArray("int x;"));
    EXPECT_TRUE(dialogs->calls.isEmpty());
}

TEST(DocumentFiles, ACharacterOutsideTheCodePageAsksBeforeUtf8) {
    QTemporaryDir dir;
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        ScopedScriptedDialogs dialogs;
        LoadedMainWindow main;
        const QString path = writeFile(dir, "latin1.c", "/* caf\xe9 */\n");
        main->OpenDocument(path);
        typeCharacter(*main, QString::fromUtf8("\xe2\x86\x92")); // no byte in the code page
        dialogs->answerMessage(answer);
        clickMenu(*main, "mnuFileSave");
        const auto asked = titled(*dialogs, "Save as UTF-8?");
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].buttons, platform::MsgButtons::YesNoEscapeCancel);
        EXPECT_TRUE(asked[0].text.startsWith(path + "\n\n"));
        EXPECT_EQ(readBytes(path), answer == MsgResult::Yes
                                       ? QByteArray("\xe2\x86\x92/* caf\xc3\xa9 */\n")
                                       : QByteArray("/* caf\xe9 */\n"));
        EXPECT_EQ(activeDocument(*main)->bDirty, answer != MsgResult::Yes);
    }
    // Characters the code page has need no question and stay 8-bit.
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    const QString path = writeFile(dir, "latin1.c", "/* caf\xe9 */\n");
    main->OpenDocument(path);
    typeCharacter(*main, QString::fromUtf8("\xc3\xbc"));
    clickMenu(*main, "mnuFileSave");
    EXPECT_TRUE(dialogs->calls.isEmpty());
    EXPECT_EQ(readBytes(path), QByteArray("\xfc/* caf\xe9 */\n"));
}

// `ulimit -f`: the save fails with the reason, nothing ends, and the other
// documents stay as they were.
TEST(DocumentFiles, AFileSizeLimitIsASaveFailedWithItsReason) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    QTemporaryDir dir;
    const QString other = writeFile(dir, "other.c", "int other;\n");
    const QString big = writeFile(dir, "big.c", "int big;\n");
    main->OpenDocument(other);
    main->OpenDocument(big);
    activeDocument(*main)->code->RTFBox()->setSelText(QString(20000, 'x'));
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 8192;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    clickMenu(*main, "mnuFileSave");
    ::setrlimit(RLIMIT_FSIZE, &before);
    const auto failed = titled(*dialogs, "Save Failed");
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0].text, "Unable to save " + big + ".\n\nFile too large");
    EXPECT_EQ(captions(*main), QStringList({other, "*" + big}));
    EXPECT_EQ(readBytes(big), QByteArray("int big;\n"));
    EXPECT_TRUE(activeDocument(*main)->bDirty);
}

// A file of one 20 MB line opens, takes typing and caret moves, and is saved
// with only the typed character added.
TEST(DocumentFiles, ATwentyMegabyteLineStaysUsable) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    QTemporaryDir dir;
    QByteArray line;
    line.reserve(20 * 1024 * 1024);
    while (line.size() < 20 * 1024 * 1024)
        line += "int value = a + b; ";
    const QString path = writeFile(dir, "oneline.txt", line);
    frmDocument* document = main->documents().OpenDocument(path);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(waitForPass(*document));
    editor::RichTextBox* box = document->code->RTFBox();
    EXPECT_EQ(box->lineCount(), 1);
    EXPECT_EQ(box->textLength(), line.size());
    ASSERT_TRUE(box->setSelStart(10 * 1024 * 1024 + 1));
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_Right);
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClicks(box, "@");
    box->viewport()->repaint();
    EXPECT_EQ(box->selStart(), 10 * 1024 * 1024 + 1);
    clickMenu(*main, "mnuFileSave");
    EXPECT_TRUE(dialogs->calls.isEmpty());
    EXPECT_EQ(readBytes(path), line.left(10 * 1024 * 1024) + "@" + line.mid(10 * 1024 * 1024));
}

// Another program writes the file: an untouched window offers to reload it
// when it is activated; a changed one asks before its save replaces it.
TEST(DocumentFiles, AFileChangedOnDiskIsNoticed) {
    QTemporaryDir dir;
    {
        ScopedScriptedDialogs dialogs;
        LoadedMainWindow main;
        const QString path = writeFile(dir, "a.c", "int a;\n");
        frmDocument* document = main->documents().OpenDocument(path);
        main->NewDocument();
        writeFile(dir, "a.c", "int changed;\n");
        dialogs->answerMessage(MsgResult::Yes);
        test_support::mdiArea(*main)->setActiveSubWindow(document);
        ASSERT_TRUE(waitUntil([&] { return !titled(*dialogs, "File Changed").isEmpty(); }));
        EXPECT_EQ(document->code->Text(), QString("int changed;\r\n"));
        EXPECT_FALSE(document->bDirty);

        // Declined once, not asked again until the file changes again.
        writeFile(dir, "a.c", "int again;\n");
        main->NewDocument();
        test_support::mdiArea(*main)->setActiveSubWindow(document);
        ASSERT_TRUE(waitUntil([&] { return titled(*dialogs, "File Changed").size() == 2; }));
        main->NewDocument();
        test_support::mdiArea(*main)->setActiveSubWindow(document);
        QCoreApplication::processEvents();
        EXPECT_EQ(titled(*dialogs, "File Changed").size(), 2);
        EXPECT_EQ(document->code->Text(), QString("int changed;\r\n"));
    }
    {
        ScopedScriptedDialogs dialogs;
        LoadedMainWindow main;
        const QString path = writeFile(dir, "b.c", "int b;\n");
        main->OpenDocument(path);
        typeInto(*main, "x");
        QFile::remove(path); // replaced, as editors and version control do
        writeFile(dir, "b.c", "int theirs;\n");
        clickMenu(*main, "mnuFileSave"); // unscripted: No
        ASSERT_EQ(titled(*dialogs, "File Changed").size(), 1);
        EXPECT_EQ(readBytes(path), QByteArray("int theirs;\n"));
        dialogs->answerMessage(MsgResult::Yes);
        clickMenu(*main, "mnuFileSave");
        EXPECT_EQ(readBytes(path), QByteArray("xint b;\n"));
        EXPECT_EQ(titled(*dialogs, "File Changed").size(), 2);

        // Deleted: the save makes it again without a question.
        typeInto(*main, "y");
        QFile::remove(path);
        clickMenu(*main, "mnuFileSave");
        EXPECT_EQ(readBytes(path), QByteArray("xyint b;\n"));
        EXPECT_EQ(dialogs->messages().size(), 2);
    }
}

} // namespace
