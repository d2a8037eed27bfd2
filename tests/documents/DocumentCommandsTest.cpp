// The document commands on a stand-in frame, without the main window.
#include "documents/DocumentCommands.h"
#include "documents/frmDocument.h"
#include "editor/srcText.h"
#include "platform/ScriptedDialogs.h"
#include "support/DocumentWindows.h"
#include "support/FakeHosts.h"
#include "support/TestEnvironment.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList titles(const QList<frmDocument*>& documents) {
    QStringList all;
    for (const frmDocument* document : documents)
        all << document->windowTitle();
    return all;
}

} // namespace

TEST(DocumentCommands, WindowsLiveInTheFrameAndTellItOfSelectionChanges) {
    test_support::FakeDocumentFrame frame;
    DocumentCommands commands(frame);
    EXPECT_EQ(commands.activeDocument(), nullptr);

    frmDocument* first = commands.NewDocument();
    const int afterNew = frame.selectionChanges;
    EXPECT_GE(afterNew, 1);
    frmDocument* second = commands.NewDocument();
    EXPECT_EQ(titles(commands.openDocuments()), (QStringList{"Source 1", "Source 2"}));
    EXPECT_EQ(commands.activeDocument(), second);
    EXPECT_EQ(frame.area.subWindowList().size(), 2);

    const int beforeMove = frame.selectionChanges;
    first->code->setText(QStringLiteral("int a;\nint b;\n"));
    first->code->setSelStart(9);
    EXPECT_GT(frame.selectionChanges, beforeMove);

    // A Find in Files window is a child too, but not a document.
    test_support::FakeDocumentFrame otherFrame;
    DocumentCommands others(otherFrame);
    auto* results = new QMdiSubWindow;
    results->setObjectName(QStringLiteral("frmOut"));
    otherFrame.area.addSubWindow(results);
    results->show();
    otherFrame.area.setActiveSubWindow(results);
    EXPECT_EQ(others.activeDocument(), nullptr);
    EXPECT_TRUE(others.openDocuments().isEmpty());
}

TEST(DocumentCommands, OpenPutsTheCaretWhereAsked) {
    test_support::FakeDocumentFrame frame;
    DocumentCommands commands(frame);
    QTemporaryDir dir;
    const QString path = test_support::writeFile(dir, "g_main.c", "int a;\nint b;\n");

    frmDocument* atStart = commands.OpenDocument(path);
    EXPECT_EQ(atStart->windowTitle(), path);
    EXPECT_EQ(atStart->code->Text(), QString("int a;\r\nint b;\r\n"));
    EXPECT_EQ(atStart->code->SelStart(), 0);
    EXPECT_FALSE(atStart->bDirty);

    frmDocument* atB = commands.OpenDocument(path, 8);
    EXPECT_EQ(atB->code->SelStart(), 8);
    EXPECT_EQ(commands.activeDocument(), atB);
}

TEST(DocumentCommands, SaveAsAsksInTheFrameAndRenamesOnlyAfterTheSave) {
    test_support::ScopedScriptedDialogs dialogs;
    test_support::FakeDocumentFrame frame;
    DocumentCommands commands(frame);
    QTemporaryDir dir;
    frmDocument* document = commands.NewDocument();
    document->code->setText(QStringLiteral("int a;"));

    dialogs->answerSave(dir.filePath("missing folder/a.c"));
    commands.mnuFileSaveAs_Click();
    EXPECT_EQ(document->windowTitle(), QString("*Source 1"));
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages().first().title, QString("Save Failed"));

    dialogs->answerSave(dir.filePath("a.c"));
    commands.mnuFileSaveAs_Click();
    EXPECT_EQ(document->windowTitle(), dir.filePath("a.c"));
    EXPECT_EQ(test_support::readBytes(dir.filePath("a.c")), QByteArray("int a;"));
    ASSERT_EQ(dialogs->calls.size(), 3);
    EXPECT_EQ(dialogs->calls[0].file.title, QString("Save As"));
    EXPECT_EQ(dialogs->calls[2].file.title, QString("Save As"));
}
