// The command palette on the real main window, driven by keys.
#include "commands/CommandRegistry.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "platform/ScriptedDialogs.h"
#include "support/DocumentWindows.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Drives the command palette with key events and compares what it lists with literal rows. The
// fixture opens a new document holding "int a;" and keeps its edit box, which receives the opening
// key and must have the focus again once the palette closes. Text typed into the palette's box
// narrows the list, and the list is copied into plain Row values so that one comparison covers
// labels, keys, states and order. File dialogs are scripted and their calls recorded, which shows
// whether a command ran.
struct Row {
    QString label;
    QString keys;
    bool enabled;
    // Comparing two vectors of rows uses this for each pair, so a missing, extra or reordered row
    // fails the whole comparison.
    bool operator==(const Row& o) const {
        return label == o.label && keys == o.keys && enabled == o.enabled;
    }
};

// GoogleTest finds this by argument-dependent lookup and prints rows with it when a comparison
// fails. A greyed Save All without a key reads "File: Save All [] greyed".
std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << r.label.toStdString() << " [" << r.keys.toStdString() << "] "
               << (r.enabled ? "enabled" : "greyed");
}

class CommandPaletteTest : public ::testing::Test {
protected:
    // The document has to exist before its edit box can be looked up, so New comes first and the
    // focus is set last.
    void SetUp() override {
        test_support::clickMenu(*main, "mnuFileNew");
        test_support::typeInto(*main, "int a;");
        editor = test_support::activeDocument(*main)->code->RTFBox();
        editor->setFocus();
    }
    // Looked up by object name on each call. box() and list() dereference the result, so they need
    // a palette that already exists.
    QWidget* palette() const { return main->findChild<QWidget*>("CommandPalette"); }
    QLineEdit* box() const { return palette()->findChild<QLineEdit*>("txtCommand"); }
    QTreeWidget* list() const { return palette()->findChild<QTreeWidget*>("lstCommands"); }
    void openPalette() {
        QTest::keyClick(editor, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_TRUE(palette()->isVisible());
    }
    // Takes the rows in list order, with the label from column 0 and the key from column 1. It
    // does not ask whether an item is hidden, so rows that fail the filter must be gone from the
    // list, not just invisible.
    std::vector<Row> rows() const {
        std::vector<Row> shown;
        for (int i = 0; i < list()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list()->topLevelItem(i);
            shown.push_back(
                {item->text(0), item->text(1), bool(item->flags() & Qt::ItemIsEnabled)});
        }
        return shown;
    }
    // No current item gives an empty string, which is how a test sees that nothing can be run.
    QString chosen() const {
        return list()->currentItem() ? list()->currentItem()->text(0) : QString();
    }

    // Declared before the window, so the scripted dialogs are in place while it is built and are
    // still there while it is destroyed.
    test_support::ScopedScriptedDialogs dialogs;
    test_support::LoadedMainWindow main;
    QWidget* editor = nullptr;
};

} // namespace

TEST_F(CommandPaletteTest, FindsSaveAsAndRunsItWithEnter) {
    openPalette();
    QTest::keyClicks(box(), "save");
    EXPECT_EQ(rows(), (std::vector<Row>{{"File: Save", "Ctrl+S", true},
                                        {"File: Save All", "", false},
                                        {"File: Save As...", "", true}}));
    EXPECT_EQ(chosen(), "File: Save");
    QTest::keyClick(box(), Qt::Key_Down);
    EXPECT_EQ(chosen(), "File: Save As...") << "the greyed one cannot be chosen";
    // Save As is the last row, so another Down must neither move the choice nor wrap to the top.
    QTest::keyClick(box(), Qt::Key_Down);
    EXPECT_EQ(chosen(), "File: Save As...");
    QTest::keyClick(box(), Qt::Key_Up);
    EXPECT_EQ(chosen(), "File: Save");

    // This is added to what is already typed, making "save as", which drops both Save and Save
    // All.
    QTest::keyClicks(box(), " as");
    ASSERT_EQ(rows(), (std::vector<Row>{{"File: Save As...", "", true}}));
    QTemporaryDir dir;
    // The answer has to be waiting before Enter is sent, because the command asks for the file
    // name while the key is handled.
    dialogs->answerSave(dir.filePath("a.c"));
    QTest::keyClick(box(), Qt::Key_Return);
    EXPECT_FALSE(palette()->isVisible());
    ASSERT_EQ(dialogs->calls.size(), 1);
    EXPECT_EQ(dialogs->calls[0].file.title, QString("Save As"));
    EXPECT_EQ(test_support::readBytes(dir.filePath("a.c")), QByteArray("int a;"));
    EXPECT_EQ(main->focusWidget(), editor) << "the keyboard goes back to the document";
}

TEST_F(CommandPaletteTest, ShowsKeysAndStatesAsTheyAreNowAndEscapeRunsNothing) {
    // Both changes are made on a running window before the palette opens, so the rows below must
    // reflect the registry's present state and not its defaults.
    main->commandRegistry().setShortcut("mnuFileSaveAs", QKeySequence("Ctrl+Alt+A"));
    main->commandRegistry().setSituation(commands::Situation::Building, true);
    openPalette();
    QTest::keyClicks(box(), "build cgame");
    EXPECT_EQ(rows(), (std::vector<Row>{{"Build: Build cgame QVM", "", false}}));
    EXPECT_EQ(chosen(), QString());
    QTest::keyClick(box(), Qt::Key_Return);
    EXPECT_TRUE(palette()->isVisible()) << "nothing to run";
    box()->clear();
    QTest::keyClicks(box(), "save as");
    EXPECT_EQ(rows(), (std::vector<Row>{{"File: Save As...", "Ctrl+Alt+A", true}}));
    // The box still holds "save as", so this makes "save ascut", which matches no command.
    // Clearing it first, as below, finds Cut.
    QTest::keyClicks(box(), "cut");
    EXPECT_TRUE(rows().empty());
    box()->clear();
    QTest::keyClicks(box(), "cut");
    EXPECT_EQ(rows(), (std::vector<Row>{{"Edit: Cut", "Ctrl+X", true}}));

    QTest::keyClick(box(), Qt::Key_Escape);
    EXPECT_FALSE(palette()->isVisible());
    EXPECT_EQ(main->focusWidget(), editor);
    EXPECT_TRUE(dialogs->calls.isEmpty());
    EXPECT_EQ(test_support::activeDocument(*main)->code->Text(), QString("int a;"));

    openPalette();
    EXPECT_TRUE(box()->text().isEmpty()) << "it opens empty";
    // With no filter text the palette lists one row for each registered command, greyed ones
    // included.
    EXPECT_EQ(int(rows().size()), main->commandRegistry().ids().size());
}

// Left for a menu's dialog (Alt+T, Options, chosen instead), the palette
// closes and the keyboard is in the document again once the dialog is gone.
TEST_F(CommandPaletteTest, LeftForAMenusDialogItGivesTheKeyboardBackToTheDocument) {
    // QApplication::focusWidget() is null while no window of the application is active, so this
    // test needs a really active window where the others ask the main window.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    openPalette();
    ASSERT_EQ(QApplication::focusWidget(), box());
    QTest::keyClick(box(), Qt::Key_T, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr) << "the Tools menu";
    bool shown = false;
    // Queued before Return is sent, since the dialog runs inside that key press and has to be
    // closed from there. If no dialog is found, the assertion leaves only this callback and shown
    // stays false.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        shown = QTest::qWaitForWindowActive(dialog);
        dialog->close();
    });
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(palette()->isVisible());
    main->activateWindow(); // as the window manager does when the dialog goes
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    // The focus comes back through the event loop, so it is waited for. On failure the message
    // names the widget that has it instead.
    EXPECT_TRUE(test_support::waitUntil([&] { return QApplication::focusWidget() == editor; }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : std::string("none"));
}
