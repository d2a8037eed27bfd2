/*
 * Shows the editor settings as a page of controls and reads them back when the options are
 * applied. createPage() fills the controls from the settings in effect, and apply() passes a
 * changed copy to EditorViews::change(). Nothing is altered in between, so a page that is dropped
 * without apply() has no effect.
 */
#include "documents/EditorOptionsPage.h"

#include "documents/EditorViews.h"
#include "editor/ColourScheme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace documents {

QString EditorOptionsPage::title() const {
    return QStringLiteral("&Editor");
}

QWidget* EditorOptionsPage::createPage(QWidget* parent) {
    const EditorSettings& s = views.settings();
    // The controls below are all children of this widget and go with it. Only this pointer is a
    // QPointer, so it is the one that tells whether the others may still be used.
    page = new QWidget(parent);
    page->setObjectName(QStringLiteral("pageEditor"));

    auto* text = new QGroupBox(QStringLiteral("Text"), page);
    auto* form = new QFormLayout(text);
    cboFont = new QFontComboBox(text);
    cboFont->setObjectName(QStringLiteral("cboFont"));
    cboFont->setFontFilters(QFontComboBox::MonospacedFonts);
    cboFont->setCurrentFont(QFont(s.fontName));
    // A name the desktop knows by another (Courier New for Liberation Mono)
    // stays as it was kept.
    cboFont->setEditText(s.fontName);
    spnFontSize = new QDoubleSpinBox(text);
    spnFontSize->setObjectName(QStringLiteral("spnFontSize"));
    // Range and decimals are set before the value, because a spin box clamps and rounds a value to
    // the limits in force when it is given.
    spnFontSize->setRange(EditorSettings::minFontSize, EditorSettings::maxFontSize);
    spnFontSize->setDecimals(2);
    spnFontSize->setSingleStep(0.25);
    spnFontSize->setValue(s.fontSize);
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(cboFont, 1);
    fontRow->addWidget(spnFontSize);
    auto* fontLabel = new QLabel(QStringLiteral("&Font:"), text);
    // The row's field is a layout, not a widget, so the form cannot link the label to it. The
    // buddy makes the label's shortcut key reach the font box.
    fontLabel->setBuddy(cboFont);
    form->addRow(fontLabel, fontRow);
    spnTabWidth = new QSpinBox(text);
    spnTabWidth->setObjectName(QStringLiteral("spnTabWidth"));
    spnTabWidth->setRange(EditorSettings::minTabWidth, EditorSettings::maxTabWidth);
    spnTabWidth->setValue(s.tabWidth);
    spnTabWidth->setSuffix(QStringLiteral(" characters"));
    form->addRow(QStringLiteral("&Tab width:"), spnTabWidth);
    cboColourScheme = new QComboBox(text);
    cboColourScheme->setObjectName(QStringLiteral("cboColourScheme"));
    cboColourScheme->addItems(editor::ColourScheme::names());
    // The names must be in the list first, as this box is not editable and can only select an
    // entry it holds.
    cboColourScheme->setCurrentText(s.colourScheme);
    form->addRow(QStringLiteral("Colour &scheme:"), cboColourScheme);

    auto* show = new QGroupBox(QStringLiteral("Show"), page);
    auto* shown = new QVBoxLayout(show);
    // Adds one check box to the group; the order of the calls is the order on the page.
    auto box = [&](const char* name, const QString& caption, bool on) {
        auto* check = new QCheckBox(caption, show);
        check->setObjectName(QLatin1String(name));
        check->setChecked(on);
        shown->addWidget(check);
        return check;
    };
    chkLineNumbers = box("chkLineNumbers", QStringLiteral("&Line numbers"), s.lineNumbers);
    chkCurrentLine =
        box("chkCurrentLine", QStringLiteral("&Highlight the current line"), s.currentLine);
    chkBraceMatching = box("chkBraceMatching", QStringLiteral("&Match braces"), s.braceMatching);
    chkShowSplash =
        box("chkShowSplash", QStringLiteral("Show the s&plash screen at start-up"), s.showSplash);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(text);
    layout->addWidget(show);
    layout->addStretch();
    return page;
}

bool EditorOptionsPage::apply() {
    // Null when the page was never made or has been destroyed with its dialog; there is then
    // nothing to read, which counts as success.
    if (!page)
        return true;
    // Starts from the settings in effect, so a field without a control here keeps its value.
    EditorSettings s = views.settings();
    const QString font = cboFont->currentText().trimmed();
    // A font box left empty or holding only spaces keeps the previous font name.
    if (!font.isEmpty())
        s.fontName = font;
    s.fontSize = spnFontSize->value();
    s.tabWidth = spnTabWidth->value();
    s.lineNumbers = chkLineNumbers->isChecked();
    s.currentLine = chkCurrentLine->isChecked();
    s.braceMatching = chkBraceMatching->isChecked();
    s.colourScheme = cboColourScheme->currentText();
    s.showSplash = chkShowSplash->isChecked();
    views.change(s);
    return true;
}

} // namespace documents
