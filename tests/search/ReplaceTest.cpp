// Replace through its dialog on a real document window.
#include "documents/DocumentCommands.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "search/ReplaceCommands.h"
#include "search/SearchStatus.h"
#include "search/frmReplace.h"
#include "support/DocumentWindows.h"
#include "support/FakeHosts.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Keeps the status texts in the order they arrive, so a test can compare the whole list and a
// message said twice or too early fails as well.
class RecordingStatus : public search::SearchStatus {
public:
    void showSearchStatus(const QString& text) override { said << text; }
    QStringList said;
};

// Builds the commands on one new document and works them through the dialog's own widgets. The
// caret starts at 0, so the first search begins at the top of the text.
struct ReplaceFixture {
    explicit ReplaceFixture(const QString& text) {
        document = documentCommands.NewDocument();
        document->code->setText(text);
        document->code->setSelStart(0);
        // Makes the given text count as saved. Without this, a dirty flag seen later could come
        // from setText and would prove nothing about the replace.
        document->noteTextSaved();
    }
    // Opens the dialog through the menu handler and fills the boxes afterwards. The order matters,
    // because opening can itself put the editor's selection in the find box.
    frmReplace& dialog(const QString& find, const QString& with) {
        commands.mnuEditReplace_Click();
        frmReplace& d = *commands.dialog();
        d.txtFind()->setText(find);
        d.txtReplace()->setText(with);
        return d;
    }
    // Clicks Replace All and waits for replaceAllEnded before the caller looks at the text. The
    // connection is made before the click, so a signal sent during the click is caught too. It is
    // cut again at the end because the lambda refers to the local flag, while the commands live
    // on.
    void replaceAll(frmReplace& d) {
        bool ended = false;
        const auto done =
            QObject::connect(&commands, &ReplaceCommands::replaceAllEnded, [&] { ended = true; });
        QTest::mouseClick(d.cmdReplaceAll(), Qt::LeftButton);
        EXPECT_TRUE(test_support::waitUntil([&] { return ended; }));
        QObject::disconnect(done);
    }
    QString text() const { return document->code->Text(); }
    QString selected() const { return document->code->SelText(); }

    // The order of these members matters: they are built from the top down and destroyed from the
    // bottom up. The commands are given the frame's window, the document commands and the status,
    // so they come after all three.
    test_support::FakeDocumentFrame frame;
    DocumentCommands documentCommands{frame};
    RecordingStatus status;
    ReplaceCommands commands{frame.window, documentCommands, status};
    // Set in the constructor and never deleted by the fixture. A test that closes the window must
    // not use this pointer afterwards.
    frmDocument* document;
};

} // namespace

// Find Next goes on from the caret, round the end with a word, and says when
// there is nothing; Enter in the find box is Find Next.
TEST(Replace, FindNextWrapsWithAWordAndSaysNotFound) {
    ReplaceFixture f("x = 1;\ny = x;\n");
    frmReplace& d = f.dialog("x", "");
    QTest::keyClick(d.txtFind(), Qt::Key_Return);
    // A match that starts right at the caret counts, so the first search stays at 0 and does not
    // go on to the second x.
    EXPECT_EQ(f.document->code->SelStart(), 0);
    EXPECT_EQ(f.selected(), QString("x"));
    QTest::mouseClick(d.cmdFindNext(), Qt::LeftButton);
    // Line ends count as two characters in the editor: "x = 1;" takes 6, the line end 2, and the x
    // stands four further on, at 12.
    EXPECT_EQ(f.document->code->SelStart(), 12);
    EXPECT_TRUE(f.status.said.isEmpty());
    QTest::mouseClick(d.cmdFindNext(), Qt::LeftButton);
    EXPECT_EQ(f.document->code->SelStart(), 0);
    // Nothing follows the x at 12, so the search starts over at 0. The earlier searches said
    // nothing, so this is the only text in the list.
    EXPECT_EQ(f.status.said, QStringList({"Passed the end of the document"}));

    d.txtFind()->setText("z");
    QTest::mouseClick(d.cmdFindNext(), Qt::LeftButton);
    EXPECT_EQ(f.status.said.last(), QString("\"z\" not found"));
    EXPECT_EQ(f.selected(), QString("x")) << "the selection stays";
}

// Replace changes the match in hand, then selects the next; a selection that
// is no match is only found past.
TEST(Replace, ReplaceTakesTheMatchInHandThenTheNext) {
    ReplaceFixture f("health = maxhealth + health;");
    frmReplace& d = f.dialog("health", "hp");
    // Keeps the search out of maxhealth. Without it the second click would select the end of that
    // word, at 8, instead of the health at 17.
    d.chkWholeWord()->setChecked(true);
    // Only the caret is in front of the word and nothing is selected, so this first click finds
    // and changes nothing.
    QTest::mouseClick(d.cmdReplace(), Qt::LeftButton);
    EXPECT_EQ(f.text(), QString("health = maxhealth + health;")) << "nothing in hand yet";
    EXPECT_EQ(f.document->code->SelStart(), 0);
    QTest::mouseClick(d.cmdReplace(), Qt::LeftButton);
    EXPECT_EQ(f.text(), QString("hp = maxhealth + health;"));
    // The last health began at 21, and the first replacement made the text four characters
    // shorter, which gives 17.
    EXPECT_EQ(f.document->code->SelStart(), 17);
    EXPECT_EQ(f.selected(), QString("health"));
    QTest::mouseClick(d.cmdReplace(), Qt::LeftButton);
    EXPECT_EQ(f.text(), QString("hp = maxhealth + hp;"));
    // Only maxhealth still holds the text, and Whole word rules it out, so this click has nothing
    // to select.
    QTest::mouseClick(d.cmdReplace(), Qt::LeftButton);
    EXPECT_EQ(f.status.said.last(), QString("\"health\" not found"));
    EXPECT_TRUE(f.document->bDirty);
}

// Replace All follows Match case and Whole word, says how many, keeps each
// word's colour, and is one undo step.
TEST(Replace, ReplaceAllIsOneUndoStepWithTheCountSaid) {
    // Five places can match: health in the code, Health and health in the comment, the start of
    // health_max, and HEALTH. Match case drops Health and HEALTH, which leaves 3. Whole word drops
    // health_max, since the underscore belongs to the word, which leaves 4. Both together leave 2.
    const QString source = "int health;\n// Health and health\nx = health_max + HEALTH;\n";
    const struct {
        bool matchCase, wholeWord;
        const char* result;
        const char* said;
    } cases[] = {
        {false, false, "int hp;\n// hp and hp\nx = hp_max + hp;\n", "Replaced 5 occurrences"},
        {true, false, "int hp;\n// Health and hp\nx = hp_max + HEALTH;\n",
         "Replaced 3 occurrences"},
        {false, true, "int hp;\n// hp and hp\nx = health_max + hp;\n", "Replaced 4 occurrences"},
        {true, true, "int hp;\n// Health and hp\nx = health_max + HEALTH;\n",
         "Replaced 2 occurrences"},
    };
    for (const auto& c : cases) {
        ReplaceFixture f(source);
        f.document->code->setMode(6);
        f.document->code->ColourDocument(6);
        // The colouring goes on after the call returns. Reading a colour before it ends could give
        // one that is not yet the comment's.
        ASSERT_TRUE(test_support::waitUntil([&] { return !f.document->code->PassRunning(); }));
        editor::RichTextBox& box = *f.document->code->RTFBox();
        // The first line takes 11 characters and its line end 2, then "// " takes 3, so 16 is the
        // H of Health.
        box.setSelection(16, 17); // in the comment
        const qint64 commentColour = box.selColor();
        f.document->code->setSelStart(0);
        frmReplace& d = f.dialog("health", "hp");
        d.chkMatchCase()->setChecked(c.matchCase);
        d.chkWholeWord()->setChecked(c.wholeWord);
        f.replaceAll(d);
        // The source is written with bare line feeds, but the editor gives its text back with
        // carriage return and line feed.
        EXPECT_EQ(f.text(), QString(c.result).replace("\n", "\r\n")) << c.said;
        EXPECT_EQ(f.status.said, QStringList({c.said}));
        // Selects the word between "// " and " and", found anew because the replacement on the
        // first line has moved it.
        box.setSelection(int(f.text().indexOf("// ")) + 3, int(f.text().indexOf(" and")));
        // With Match case on, Health in the comment is left as it was, so there is no replaced
        // word here to look at.
        if (!c.matchCase) {
            EXPECT_EQ(box.selColor(), commentColour) << "a replaced word keeps its colour";
        }
        // A single Undo must bring back all the replacements of the case, up to five of them.
        f.document->code->Undo();
        EXPECT_EQ(f.text(), QString(source).replace("\n", "\r\n")) << "one step: " << c.said;
    }
    // With no match at all, the count gives way to the not found text, and the document must not
    // become dirty.
    ReplaceFixture none(source);
    frmReplace& d = none.dialog("armor", "ap");
    none.replaceAll(d);
    EXPECT_EQ(none.status.said, QStringList({"\"armor\" not found"}));
    EXPECT_FALSE(none.document->bDirty);
}

// Opened on a word, the dialog takes it as the text to find; a selection over
// lines is no text to find.
TEST(Replace, TheDialogTakesASingleLineSelection) {
    ReplaceFixture f("int health;\nint armor;\n");
    // The arguments are start and end: "int " takes 4 characters and health reaches to 10.
    f.document->code->SetSelection(4, 10);
    f.commands.mnuEditReplace_Click();
    EXPECT_EQ(f.commands.dialog()->txtFind()->text(), QString("health"));
    // The text taken over is also selected, so typing replaces it.
    EXPECT_EQ(f.commands.dialog()->txtFind()->selectedText(), QString("health"));
    f.commands.dialog()->close();
    // The first line and its line end take 13 characters, so an end at 16 reaches over the second
    // int.
    f.document->code->SetSelection(0, 16);
    f.commands.mnuEditReplace_Click();
    // The box keeps the word from the first opening instead of taking the two lines or being
    // emptied.
    EXPECT_EQ(f.commands.dialog()->txtFind()->text(), QString("health"));
}

// The dialog kept open after its document closed says why its buttons do
// nothing.
TEST(Replace, WithNoDocumentLeftTheButtonsSaySo) {
    ReplaceFixture f("int health;\n");
    frmReplace& d = f.dialog("health", "hp");
    f.document->close();
    // Waits until the commands no longer see an active document, so the clicks below really meet
    // the state under test.
    ASSERT_TRUE(test_support::waitUntil([&] { return !f.documentCommands.activeDocument(); }));
    // Replace All is tried separately below because its end is told by a signal. That signal must
    // come even with no document, or the wait in replaceAll fails.
    for (QPushButton* button : {d.cmdFindNext(), d.cmdReplace()}) {
        f.status.said.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(f.status.said, QStringList({"No document is open to search"}));
    }
    f.status.said.clear();
    f.replaceAll(d);
    EXPECT_EQ(f.status.said, QStringList({"No document is open to search"}));
}

// Ctrl+H in the real main window: the dialog on the selected word, Replace
// All as one step said in the status bar, one Ctrl+Z taking it back.
TEST(Replace, CtrlHReplacesAllAndOneUndoTakesItBack) {
    // Declared before the main window, so it is still there while the window is being destroyed.
    test_support::ScopedScriptedDialogs dialogs;
    test_support::LoadedMainWindow main;
    main->NewDocument();
    frmDocument* document = test_support::activeDocument(*main);
    const QString text = "int cg_oldName;\nvoid f(void) { cg_oldName++; }\n";
    document->code->setText(text);
    document->code->SetSelection(4, 14);
    QWidget* editor = document->code->RTFBox();
    // The key goes to the text box and not to the window, as it does when someone presses it while
    // typing.
    QTest::keyClick(editor, Qt::Key_H, Qt::ControlModifier);
    frmReplace* dialog = main->findChild<frmReplace*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->txtFind()->text(), QString("cg_oldName"));
    // Only the replacement is typed. The find box was filled from the selection, which covers the
    // ten characters of the name from 4 to 14.
    QTest::keyClicks(dialog->txtReplace(), "cg_newName");
    QTest::mouseClick(dialog->cmdReplaceAll(), Qt::LeftButton);
    QLabel* said = main->findChild<QLabel*>("lblStatusMessage");
    // The status text is what tells this test that the replacing has ended, so the document is
    // read only after it shows.
    ASSERT_TRUE(test_support::waitUntil([&] { return said->text() == "Replaced 2 occurrences"; }));
    EXPECT_EQ(document->code->Text(), QString(text).replace("old", "new").replace("\n", "\r\n"));
    // Both replacements must go with this one key press; one left behind would fail the comparison
    // below.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(document->code->Text(), QString(text).replace("\n", "\r\n"));
}
