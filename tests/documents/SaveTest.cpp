#include "documents/frmDocument.h"
#include "editor/srcText.h"
#include "platform/ScriptedDialogs.h"
#include "support/DocumentWindows.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/stat.h>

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

// A file without write permission is refused before anything is written,
// whoever runs the program (root included) and whatever its folder allows;
// Save As under another name still saves.
TEST(Save, AReadOnlyFileIsRefusedAndTheDocumentKept) {
    QTemporaryDir dir;
    const QString readOnly = writeFile(dir, "ro.c", "int old;\n");
    ::chmod(QFile::encodeName(readOnly).constData(), 0444);
    const QString link = dir.filePath("link.c");
    QFile::link(readOnly, link);
    const auto modeOf = [](const QString& path) {
        struct stat info {};
        ::stat(QFile::encodeName(path).constData(), &info);
        return info.st_mode & 07777;
    };
    for (const QString& opened : {readOnly, link}) {
        ScopedScriptedDialogs dialogs;
        LoadedMainWindow main;
        main->OpenDocument(opened);
        typeInto(*main, "x");
        clickMenu(*main, "mnuFileSave");
        dialogs->answerSave(readOnly);
        clickMenu(*main, "mnuFileSaveAs");
        auto messages = dialogs->messages();
        ASSERT_EQ(messages.size(), 2);
        for (const QString& target : {opened, readOnly}) {
            const auto message = messages.takeFirst();
            EXPECT_EQ(message.icon, platform::MsgIcon::Critical);
            EXPECT_TRUE(
                message.text.startsWith("Unable to save " + target + ": the file is read-only"))
                << message.text.toStdString();
        }
        frmDocument* document = activeDocument(*main);
        EXPECT_EQ(document->windowTitle(), "*" + opened);
        EXPECT_TRUE(document->bDirty);
        EXPECT_EQ(document->code->Text(), QString("xint old;\r\n"));
        EXPECT_EQ(readBytes(readOnly), QByteArray("int old;\n"));
        EXPECT_EQ(modeOf(readOnly), 0444u);

        const QString copy = dir.filePath("copy.c");
        QFile::remove(copy);
        dialogs->answerSave(copy);
        clickMenu(*main, "mnuFileSaveAs");
        EXPECT_EQ(readBytes(copy), QByteArray("xint old;\n"));
        EXPECT_EQ(document->windowTitle(), copy);
    }

    // A writable file in a folder that may not be written to is saved.
    QDir(dir.path()).mkdir("sealed");
    const QString inSealed = writeFile(dir, "sealed/open.c", "int old;\n");
    ::chmod(QFile::encodeName(dir.filePath("sealed")).constData(), 0555);
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    main->OpenDocument(inSealed);
    typeInto(*main, "x");
    clickMenu(*main, "mnuFileSave");
    EXPECT_TRUE(dialogs->messages().isEmpty());
    EXPECT_EQ(readBytes(inSealed), QByteArray("xint old;\n"));
    ::chmod(QFile::encodeName(dir.filePath("sealed")).constData(), 0755);
}

namespace {
// The byte order mark and the text, in code units (UTF-16) or code points
// (UTF-32) of `width` bytes each.
QByteArray withMark(const QString& text, int width, bool bigEndian) {
    QList<uint> units{0xFEFF};
    if (width == 2) {
        for (const QChar c : text)
            units << c.unicode();
    } else {
        units += text.toUcs4();
    }
    QByteArray bytes;
    for (const uint unit : units)
        for (int i = 0; i < width; ++i)
            bytes.append(char(unit >> (8 * (bigEndian ? width - 1 - i : i))));
    return bytes;
}
} // namespace

// A file with a UTF-16 or UTF-32 mark is read as text in that encoding,
// named in the status bar, and a typed edit is saved back in it.
TEST(Save, WideUnicodeFilesKeepTheirEncodingThroughATypedEdit) {
    const QString text = QString::fromUtf8("int caf\u00e9; /* \U0001F600 */\r\n");
    const struct {
        const char* name;
        int width;
        bool bigEndian;
    } cases[] = {{"UTF-16LE", 2, false},
                 {"UTF-16BE", 2, true},
                 {"UTF-32LE", 4, false},
                 {"UTF-32BE", 4, true}};
    for (const auto& c : cases) {
        ScopedScriptedDialogs dialogs;
        LoadedMainWindow main;
        QTemporaryDir dir;
        const QString path = writeFile(dir, "wide.c", withMark(text, c.width, c.bigEndian));
        main->OpenDocument(path);
        EXPECT_EQ(activeDocument(*main)->code->Text(), text) << c.name;
        auto* encoding = main->findChild<QLabel*>("sbEncoding");
        ASSERT_NE(encoding, nullptr);
        EXPECT_TRUE(waitUntil([&] { return encoding->text() == c.name; }))
            << c.name << ": " << encoding->text().toStdString();
        typeInto(*main, "x");
        clickMenu(*main, "mnuFileSave");
        EXPECT_TRUE(dialogs->messages().isEmpty()) << c.name;
        EXPECT_EQ(readBytes(path), withMark("x" + text, c.width, c.bigEndian)) << c.name;
    }
}
