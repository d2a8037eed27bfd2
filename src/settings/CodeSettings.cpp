#include "settings/CodeSettings.h"

#include "settings/SettingsStore.h"

namespace {
const QLatin1String clangdProgramKey("ClangdProgram");
}

CodeSettings readCodeSettings(SettingsBackend& backend) {
    CodeSettings settings;
    QString text;
    if (backend.read(clangdProgramKey, &text))
        settings.clangdProgram = text;
    return settings;
}

void writeCodeSettings(SettingsBackend& backend, const CodeSettings& settings) {
    backend.write(clangdProgramKey, settings.clangdProgram);
}
