#pragma once

#include <QString>

class SettingsBackend;

// Settings of the builds and their output pane beyond the tool settings:
// kept in the same store, read and written after the tool settings' keys.
struct BuildSettings {
    QString qvmDefines;       // put on every QVM compile line when not empty
    int outputPaneHeight = 0; // twips; 0 for the window's own
};

void readBuildSettings(SettingsBackend& backend, BuildSettings& settings);
void writeBuildSettings(SettingsBackend& backend, const BuildSettings& settings);
