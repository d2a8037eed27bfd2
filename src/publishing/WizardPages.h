#pragma once

#include "settings/Settings.h"

#include <QString>

// The five pages of the Mod Publishing Wizard, first at index 0.
namespace publishing {

inline constexpr int kWizardPages = 5;
inline constexpr const char* kWizardCaption = "Mod Publishing Wizard";

struct WizardPageText {
    const char* formName; // "frmMP1" to "frmMP5"
    QString label1;       // the title; the welcome text on the first page
    QString label2;       // the text; empty on the first page
    // The pages that start a program: their path box, its label, the
    // setting it edits and the Browse dialog's title.
    const char* pathBox = nullptr;
    const char* pathLabel = nullptr;
    QString Settings::*setting = nullptr;
    const char* browseTitle = nullptr;
};

const WizardPageText& wizardPage(int index);
// The first page's text: its five pieces joined by CR LF.
QString welcomeText();

} // namespace publishing
