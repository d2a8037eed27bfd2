// A line longer than the editor holds in one block: text that lies across
// the points where it is split is found, replaced and undone as if the line
// were whole.
#include "documents/DocumentCommands.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "search/frmReplace.h"
#include "support/ColourRuns.h"
#include "support/DocumentWindows.h"
#include "support/FakeHosts.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace test_support;

TEST(LongLineSearch, MatchesAcrossTheSplitsAreFoundReplacedAndUndone) {
    // Declared before the main window, so that it is still there while the window is taken down.
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    QTemporaryDir dir;
    // The long line is held in blocks of 1000 characters: both names on it
    // lie across a split.
    const QString line =
        QString(995, 'a') + "cg_oldName" + QString(990, 'b') + "cg_oldName" + QString(3000, 'c');
    // The third name is on a short line of its own, as a plain match to compare with.
    const QString source = "int a;\n" + line + "\nint cg_oldName;\n";
    const QString path = writeFile(dir, "long.c", source.toUtf8());
    main->OpenDocument(path);
    frmDocument* document = activeDocument(*main);
    ASSERT_TRUE(waitForPass(*document));
    srcText& code = *document->code;
    // Without a split in the line, the rest would pass without testing anything.
    ASSERT_FALSE(code.RTFBox()->continuationStarts().empty()) << "the line is in several blocks";
    const int lines = code.LineCount();
    // Text() and SelStart() count a line break as two characters. "int a;" and its break therefore
    // take 8, which gives 1003 and 2003 for the first two names.
    const QString text = QString(source).replace("\n", "\r\n");
    const int first = int(text.indexOf("cg_oldName"));
    const int second = int(text.indexOf("cg_oldName", first + 1));
    const int third = int(text.lastIndexOf("cg_oldName"));
    ASSERT_EQ(first, 8 + 995);
    ASSERT_EQ(second, 8 + 1995);

    QWidget* editor = code.RTFBox();
    main->activateWindow();
    editor->setFocus();
    fndText(*main)->setEditText("cg_oldName");
    code.setSelStart(0);
    // Three steps forward and two back. Going back from the third name must give the second, not
    // the selected match again.
    for (const auto& [key, modifiers, at] : {std::tuple{Qt::Key_F3, Qt::NoModifier, first},
                                             {Qt::Key_F3, Qt::NoModifier, second},
                                             {Qt::Key_F3, Qt::NoModifier, third},
                                             {Qt::Key_F3, Qt::ShiftModifier, second},
                                             {Qt::Key_F3, Qt::ShiftModifier, first}}) {
        QTest::keyClick(editor, key, modifiers);
        EXPECT_EQ(code.SelStart(), at) << (modifiers ? "Shift+F3" : "F3");
        EXPECT_EQ(code.SelText(), QString("cg_oldName"));
    }

    code.setSelStart(0);
    QTest::keyClick(editor, Qt::Key_H, Qt::ControlModifier);
    frmReplace* dialog = main->findChild<frmReplace*>();
    ASSERT_NE(dialog, nullptr);
    dialog->txtFind()->setText("cg_oldName");
    // One character longer than the name, 11 against 10, and made of a keyword and a comment, so
    // the colours have to change as well as the text.
    dialog->txtReplace()->setText("int /*new*/");
    QTest::mouseClick(dialog->cmdFindNext(), Qt::LeftButton);
    EXPECT_EQ(code.SelStart(), first);
    // Replaces the match that Find Next selected and goes on to the next one, which the longer
    // replacement has moved from 2003 to 2004.
    QTest::mouseClick(dialog->cmdReplace(), Qt::LeftButton);
    EXPECT_EQ(code.Text().mid(first, 11), QString("int /*new*/"));
    EXPECT_EQ(code.SelStart(), second + 1) << "the next match, across the next split";
    EXPECT_EQ(code.SelText(), QString("cg_oldName"));
    QTest::mouseClick(dialog->cmdReplaceAll(), Qt::LeftButton);
    QLabel* said = main->findChild<QLabel*>("lblStatusMessage");
    // Two are left for Replace All, as the first was replaced on its own.
    ASSERT_TRUE(waitUntil([&] { return said->text() == "Replaced 2 occurrences"; }));
    ASSERT_TRUE(waitForPass(*document));
    const QString replaced = QString(source).replace("cg_oldName", "int /*new*/");
    EXPECT_EQ(code.Text(), QString(replaced).replace("\n", "\r\n"));
    // Lines of the file are counted, not blocks: new splits in the long line must not change the
    // number.
    EXPECT_EQ(code.LineCount(), lines);
    const QString saved = dir.filePath("saved.c");
    ASSERT_TRUE(code.SaveFile(saved, 1));
    // The saved file has the plain line feeds it was read with, and no breaks where the editor
    // splits the line.
    EXPECT_EQ(readBytes(saved), replaced.toUtf8()) << "one line, as it was read";
    // The same text loaded from a file of its own gives the colours of a full pass to compare
    // with.
    main->OpenDocument(writeFile(dir, "copy.c", replaced.toUtf8()));
    frmDocument* whole = activeDocument(*main);
    ASSERT_NE(whole, document);
    ASSERT_TRUE(waitForPass(*whole));
    EXPECT_EQ(colourRuns(code), colourRuns(*whole->code)) << "coloured as a whole pass colours it";
    // Opening a path that is already open goes back to its window, so the edited text and its undo
    // steps are still there.
    main->OpenDocument(path); // back to it
    ASSERT_EQ(activeDocument(*main), document);

    // Two steps: one undoes Replace All as a whole, the other the single Replace.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(code.Text(), text);
    EXPECT_EQ(code.LineCount(), lines);
    EXPECT_FALSE(code.RTFBox()->continuationStarts().empty()) << "the blocks are back";
    dialog->close();
    main->activateWindow();
    // The F3 below has to reach the editor, so the main window must be active again after the
    // dialog.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    code.setSelStart(third);
    QTest::keyClick(editor, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(code.SelStart(), second) << "and found across the split again";
}

// A replacement with a line break, put into a long line, makes a line of
// its own there.
TEST(LongLineSearch, ABreakPutIntoALongLineStartsALine) {
    QTemporaryDir dir;
    const QString source = QString(1500, 'a') + " x " + QString(3000, 'b') + "\nint c;\n";
    test_support::FakeDocumentFrame frame;
    DocumentCommands documents(frame);
    frmDocument* document = documents.OpenDocument(writeFile(dir, "long.c", source.toUtf8()));
    ASSERT_TRUE(waitForPass(*document));
    srcText& code = *document->code;
    const int lines = code.LineCount();
    // ReplaceRanges takes positions in the editor's document, not offsets in Text(), so the offset
    // has to be converted.
    const int at = code.RTFBox()->toDocPos(int(code.Text().indexOf(" x ")));
    // The blank, the x and the blank are exchanged for a text with three breaks: the one line
    // becomes four, and the comment opened on the second is closed on the third.
    ASSERT_TRUE(code.ReplaceRanges({{at, at + 3}}, "\nint /*\nnew */ y;\n"));
    ASSERT_TRUE(waitForPass(*document));
    const QString replaced = QString(source).replace(" x ", "\nint /*\nnew */ y;\n");
    EXPECT_EQ(code.LineCount(), lines + 3);
    const QString saved = dir.filePath("saved.c");
    ASSERT_TRUE(code.SaveFile(saved, 1));
    // The breaks that were put in are written to the file, while the points where the rest of the
    // long line is split are not.
    EXPECT_EQ(readBytes(saved), replaced.toUtf8());
    frmDocument* whole = documents.OpenDocument(writeFile(dir, "copy.c", replaced.toUtf8()));
    ASSERT_TRUE(waitForPass(*whole));
    EXPECT_EQ(colourRuns(code), colourRuns(*whole->code));
}
