#pragma once

#include "commands/OptionsPage.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QSpinBox;

namespace documents {

class EditorViews;

// Tools > Options, Editor: the font and its size, the tab width, line
// numbers, the current line's band, brace matching, the colour scheme, and
// whether the program starts with its splash. OK puts them into effect in
// every document window at once and keeps them.
class EditorOptionsPage : public commands::OptionsPage {
public:
    explicit EditorOptionsPage(EditorViews& views) : views(views) {}

    QString title() const override;
    QWidget* createPage(QWidget* parent) override;
    bool apply() override;

private:
    EditorViews& views;
    QPointer<QWidget> page;
    QFontComboBox* cboFont = nullptr;
    QDoubleSpinBox* spnFontSize = nullptr;
    QSpinBox* spnTabWidth = nullptr;
    QCheckBox* chkLineNumbers = nullptr;
    QCheckBox* chkCurrentLine = nullptr;
    QCheckBox* chkBraceMatching = nullptr;
    QComboBox* cboColourScheme = nullptr;
    QCheckBox* chkShowSplash = nullptr;
};

} // namespace documents
