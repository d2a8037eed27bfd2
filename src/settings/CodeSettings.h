#pragma once

#include <QString>

class SettingsBackend;

// How code intelligence runs, kept under a key of its own beside the tool
// settings: "ClangdProgram" (empty: clangd as found on PATH).
struct CodeSettings {
    QString clangdProgram;
};

CodeSettings readCodeSettings(SettingsBackend& backend);
void writeCodeSettings(SettingsBackend& backend, const CodeSettings& settings);
