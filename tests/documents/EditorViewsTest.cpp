// The editor settings in every document window: the Editor page of the
// options, the view commands, and what the settings store keeps.
#include "documents/EditorViews.h"
#include "commands/CommandRegistry.h"
#include "commands/OptionsPage.h"
#include "documents/DocumentCommands.h"
#include "documents/frmDocument.h"
#include "editor/EditorView.h"
#include "editor/LineNumberGutter.h"
#include "editor/RichTextBox.h"
#include "editor/TabWidth.h"
#include "editor/srcText.h"
#include "settings/SettingsStore.h"
#include "support/FakeHosts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QSpinBox>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Fixture joining a document manager and the editor views to a fake frame, with no main window.
// Windows created through documents are handed to views by a signal, so the tests do no attaching
// themselves.
class Views : public testing::Test {
protected:
    // Connected before a test body runs, so the first window created already gets the settings.
    Views() {
        QObject::connect(&documents, &DocumentCommands::documentCreated, &views,
                         &documents::EditorViews::attach);
    }
    // The tab width is held outside the fixture and one test sets it to 8; putting back 4 keeps
    // that from reaching later tests.
    ~Views() override { editor::setTabWidth(4); }
    // Looks a control up by object name, at whatever depth below the page; a name that is not
    // found is recorded as a failure that quotes it.
    template <typename Control> Control* control(QWidget* page, const char* name) {
        auto* c = page->findChild<Control*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static editor::EditorView& viewOf(const frmDocument* document) {
        return *editor::EditorView::of(*document->code);
    }

    // Declaration order matters: documents takes frame and views takes documents, so each is built
    // after the one it refers to and destroyed before it.
    test_support::FakeDocumentFrame frame;
    DocumentCommands documents{frame};
    documents::EditorViews views{documents};
};

TEST_F(Views, TheEditorPageTakesEffectInEveryWindowAndIsKept) {
    frmDocument* first = documents.NewDocument();
    frmDocument* second = documents.NewDocument();
    commands::OptionsPage& page = views.optionsPage();
    EXPECT_EQ(page.title(), QString("&Editor"));
    QWidget* controls = page.createPage(&frame.window);
    // The page starts from the defaults, since nothing has been applied yet.
    EXPECT_EQ(control<QFontComboBox>(controls, "cboFont")->currentText(), QString("Courier New"));
    EXPECT_DOUBLE_EQ(control<QDoubleSpinBox>(controls, "spnFontSize")->value(), 9.75);
    EXPECT_EQ(control<QSpinBox>(controls, "spnTabWidth")->value(), 4);
    EXPECT_TRUE(control<QCheckBox>(controls, "chkShowSplash")->isChecked());

    control<QDoubleSpinBox>(controls, "spnFontSize")->setValue(14);
    control<QSpinBox>(controls, "spnTabWidth")->setValue(8);
    control<QCheckBox>(controls, "chkLineNumbers")->setChecked(false);
    control<QCheckBox>(controls, "chkCurrentLine")->setChecked(false);
    control<QCheckBox>(controls, "chkBraceMatching")->setChecked(false);
    control<QComboBox>(controls, "cboColourScheme")->setCurrentText("Dark");
    control<QCheckBox>(controls, "chkShowSplash")->setChecked(false);
    // Two windows are open before this point and a third is created after it. The loop below
    // expects the same result in the three, so the settings have to be pushed to open windows and
    // remembered for new ones.
    ASSERT_TRUE(page.apply());
    // The widgets go, but the page object stays and builds fresh ones further down.
    delete controls;

    frmDocument* later = documents.NewDocument();
    const QColor dark = editor::ColourScheme::dark().background;
    for (const frmDocument* document : {first, second, later}) {
        editor::RichTextBox& box = *document->code->RTFBox();
        EXPECT_DOUBLE_EQ(document->code->Font().pointSizeF(), 14);
        EXPECT_EQ(document->code->Font().family(), QFont("Courier New").family());
        EXPECT_FALSE(viewOf(document).lineNumbers().isVisible());
        EXPECT_EQ(box.palette().color(QPalette::Base), dark);
        // tabStopDistance is in pixels, so the expected value is eight blanks measured in the
        // box's own 14 point font; the tolerance absorbs rounding.
        const qreal blank = QFontMetricsF(box.font()).horizontalAdvance(QLatin1Char(' '));
        EXPECT_NEAR(box.tabStopDistance(), 8 * blank, 0.01);
    }
    EXPECT_EQ(editor::tabWidth(), 8) << "the width the status bar's column counts with";

    // Read through a backend made anew, so this compares what was stored with what views holds in
    // memory.
    const EditorSettings kept = readEditorSettings(*makeUserSettingsBackend());
    EXPECT_EQ(kept, views.settings());
    EXPECT_DOUBLE_EQ(kept.fontSize, 14);
    EXPECT_FALSE(kept.showSplash);
    EXPECT_EQ(kept.colourScheme, QString("Dark"));

    // A rebuilt page must start from the applied values instead of the defaults checked above.
    controls = page.createPage(&frame.window);
    EXPECT_DOUBLE_EQ(control<QDoubleSpinBox>(controls, "spnFontSize")->value(), 14);
    EXPECT_EQ(control<QComboBox>(controls, "cboColourScheme")->currentText(), QString("Dark"));
    EXPECT_FALSE(control<QCheckBox>(controls, "chkLineNumbers")->isChecked());
}

TEST_F(Views, OnADarkDesktopTheLightSchemeKeepsItsOwnBackground) {
    const QPalette desktop = QApplication::palette();
    QPalette dark = desktop;
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
    // The palette belongs to the whole application, so it is dark just while the window is created
    // and its palette copied, then put back before the checks.
    QApplication::setPalette(dark);
    frmDocument* document = documents.NewDocument();
    const QPalette shown = document->code->RTFBox()->palette();
    QApplication::setPalette(desktop);
    EXPECT_EQ(shown.color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(shown.color(QPalette::Text), QColor(Qt::black));
    // By the WCAG formula pure blue comes to about 8.6 on white but under 2 on the desktop's
    // 0x202020, so the scheme's own background is what keeps keywords legible.
    EXPECT_GE(
        editor::contrastRatio(editor::colorFromWindows(0xFF0000), shown.color(QPalette::Base)), 4.5)
        << "the keywords' blue reads";
}

TEST_F(Views, TheViewCommandsActOnTheActiveWindowOrOnAll) {
    commands::CommandRegistry registry;
    views.registerCommands(registry);
    frmDocument* first = documents.NewDocument();
    frmDocument* second = documents.NewDocument();
    // Two windows exist by now, yet the zoom commands stay disabled: the registry goes by the
    // situation flag, which the test has to set itself.
    for (const char* id : {"mnuViewZoomIn", "mnuViewZoomOut", "mnuViewZoomReset"})
        EXPECT_FALSE(registry.isEnabled(id)) << id << " without a document window active";
    registry.setSituation(commands::Situation::DocumentActive, true);
    EXPECT_EQ(registry.shortcut("mnuViewZoomIn"), QKeySequence(QKeySequence::ZoomIn));
    EXPECT_EQ(registry.shortcut("mnuViewZoomOut"), QKeySequence(QKeySequence::ZoomOut));
    EXPECT_EQ(registry.shortcut("mnuViewZoomReset"), QKeySequence(Qt::CTRL | Qt::Key_0));

    // Reads the font the box draws with, which zoom changes; the document's own Font() is checked
    // below to show that it does not move.
    auto shownSize = [](frmDocument* document) {
        return document->code->RTFBox()->font().pointSizeF();
    };
    ASSERT_TRUE(registry.trigger("mnuViewZoomIn"));
    ASSERT_TRUE(registry.trigger("mnuViewZoomIn"));
    // The window created last is the active one. One step is a point: 9.75 + 1 + 1 = 11.75, and
    // the zoom out below gives 10.75.
    EXPECT_DOUBLE_EQ(shownSize(second), 11.75);
    EXPECT_DOUBLE_EQ(second->code->Font().pointSizeF(), 9.75) << "the text keeps its font";
    EXPECT_DOUBLE_EQ(shownSize(first), 9.75) << "each window zooms on its own";
    ASSERT_TRUE(registry.trigger("mnuViewZoomOut"));
    EXPECT_DOUBLE_EQ(shownSize(second), 10.75);
    ASSERT_TRUE(registry.trigger("mnuViewZoomReset"));
    EXPECT_DOUBLE_EQ(shownSize(second), 9.75);

    QAction* lineNumbers = registry.action("mnuViewLineNumbers");
    ASSERT_NE(lineNumbers, nullptr);
    EXPECT_TRUE(lineNumbers->isCheckable());
    EXPECT_TRUE(lineNumbers->isChecked());
    // Unlike zoom, this flips a setting the windows share: both gutters follow, the action's tick
    // changes and the store is updated at once, with no options page involved.
    ASSERT_TRUE(registry.trigger("mnuViewLineNumbers"));
    EXPECT_FALSE(lineNumbers->isChecked());
    EXPECT_FALSE(viewOf(first).lineNumbers().isVisible());
    EXPECT_FALSE(viewOf(second).lineNumbers().isVisible());
    EXPECT_FALSE(readEditorSettings(*makeUserSettingsBackend()).lineNumbers);
    ASSERT_TRUE(registry.trigger("mnuViewLineNumbers"));
    EXPECT_TRUE(lineNumbers->isChecked());
    EXPECT_TRUE(viewOf(first).lineNumbers().isVisible());
}

} // namespace
