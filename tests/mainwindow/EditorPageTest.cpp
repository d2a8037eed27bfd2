// The editor's view in the main window: the View menu's entries, their keys,
// and the Editor page of Tools > Options, kept over a restart.
#include "documents/frmDocument.h"
#include "editor/ColourScheme.h"
#include "editor/EditorView.h"
#include "editor/LineNumberGutter.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "platform/ScriptedDialogs.h"
#include "support/DocumentWindows.h"
#include "support/MainWindowHarness.h"
#include "support/OptionsDialog.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using test_support::activeDocument;
using test_support::clickMenu;
using test_support::LoadedMainWindow;

namespace {

// Checks the editor's look on the widgets themselves: whether the line number gutter is visible,
// the font size and the background colour. One test changes the view by menu and keys in a single
// window. The other sets a scheme and a size in the options dialog, then replaces the main window
// with a new one to see that they were kept. This helper reaches the edit box through the active
// document, so a test has to open a document before using it.
editor::RichTextBox& activeBox(frmMain& main) {
    return *activeDocument(main)->code->RTFBox();
}

TEST(EditorPage, TheViewMenuShowsLineNumbersAndZoomsTheActiveWindow) {
    LoadedMainWindow main;
    clickMenu(*main, "mnuFileNew");
    const auto* view = editor::EditorView::of(*activeDocument(*main)->code);
    ASSERT_NE(view, nullptr);
    QAction* lineNumbers = main->menuAction("mnuViewLineNumbers");
    ASSERT_NE(lineNumbers, nullptr);
    EXPECT_EQ(lineNumbers->text(), QString("&Line Numbers"));
    EXPECT_TRUE(lineNumbers->isChecked());
    EXPECT_TRUE(view->lineNumbers().isVisible());
    clickMenu(*main, "mnuViewLineNumbers");
    EXPECT_FALSE(view->lineNumbers().isVisible());
    clickMenu(*main, "mnuViewLineNumbers");
    EXPECT_TRUE(view->lineNumbers().isVisible());

    // The zoom keys are shortcuts, and Qt matches those only in the active window.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    editor::RichTextBox& box = activeBox(*main);
    // The starting size is measured, so the test holds for whatever default font is in use. From a
    // size of 10 the keys lead to 11, then 9 after two steps down, then back to 10.
    const double size = box.font().pointSizeF();
    QTest::keyClick(&box, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(box.font().pointSizeF(), size + 1);
    QTest::keyClick(&box, Qt::Key_Minus, Qt::ControlModifier);
    // The second step down goes below the starting size, so the reset that follows has something
    // to undo.
    QTest::keyClick(&box, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(box.font().pointSizeF(), size - 1);
    QTest::keyClick(&box, Qt::Key_0, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(box.font().pointSizeF(), size);
    EXPECT_TRUE(box.toPlainText().isEmpty()) << "the keys typed nothing";
}

TEST(EditorPage, TheOptionsTakeEffectAtOnceAndAfterARestart) {
    test_support::ScopedScriptedDialogs dialogs;
    const QColor dark = editor::ColourScheme::dark().background;
    {
        LoadedMainWindow main;
        clickMenu(*main, "mnuFileNew");
        // Stays false if the page is never reached or lacks one of the two controls, and the
        // assertion after the dialog then ends the test.
        bool seen = false;
        ASSERT_TRUE(
            test_support::onOptionsPage(*main, "&Editor", [&](QDialog& form, QWidget& page) {
                EXPECT_EQ(form.findChild<QTabWidget*>("tabOptions")->tabText(1), QString("&Editor"))
                    << "after the tool paths";
                auto* scheme = page.findChild<QComboBox*>("cboColourScheme");
                auto* size = page.findChild<QDoubleSpinBox*>("spnFontSize");
                if (scheme && size) {
                    seen = true;
                    scheme->setCurrentText("Dark");
                    size->setValue(12);
                }
                // Kept outside the check for the controls, so that OK still closes the dialog when
                // one of them is missing.
                if (auto* ok = form.findChild<QPushButton*>("cmdOK"))
                    QTest::mouseClick(ok, Qt::LeftButton);
            }));
        ASSERT_TRUE(seen);
        editor::RichTextBox& box = activeBox(*main);
        EXPECT_EQ(box.palette().color(QPalette::Base), dark) << "the open window at once";
        EXPECT_DOUBLE_EQ(box.font().pointSizeF(), 12);
        // The first window is closed and, at the end of this block, destroyed before the second is
        // made. The second cannot take the values from a window that is still alive.
        ASSERT_TRUE(main.close());
    }
    LoadedMainWindow again;
    clickMenu(*again, "mnuFileNew");
    // This document is new as well, so the kept values must also reach windows opened after the
    // restart.
    EXPECT_EQ(activeBox(*again).palette().color(QPalette::Base), dark);
    EXPECT_DOUBLE_EQ(activeBox(*again).font().pointSizeF(), 12);
}

} // namespace
