#pragma once

#include <QString>

class SettingsBackend;

// How the document windows show and edit text, and whether the program
// starts with its splash. Kept under keys of their own beside the window's
// placement and the tool settings: "EditorFont", "EditorFontSize",
// "TabWidth", "LineNumbers", "CurrentLine", "BraceMatching", "ColourScheme",
// "ShowSplash".
struct EditorSettings {
    QString fontName = QStringLiteral("Courier New");
    double fontSize = 9.75;
    int tabWidth = 4;
    bool lineNumbers = true;
    bool currentLine = true;
    bool braceMatching = true;
    QString colourScheme = QStringLiteral("Light");
    bool showSplash = true;

    static constexpr int minTabWidth = 1;
    static constexpr int maxTabWidth = 16;
    static constexpr double minFontSize = 4;
    static constexpr double maxFontSize = 72;

    bool operator==(const EditorSettings& other) const;
    bool operator!=(const EditorSettings& other) const { return !(*this == other); }
};

// A missing or unreadable value gives its default; numbers out of range are
// brought into it.
EditorSettings readEditorSettings(SettingsBackend& backend);
void writeEditorSettings(SettingsBackend& backend, const EditorSettings& settings);
