#pragma once

#include <QString>

class SettingsBackend;

// Settings of packaging the mod and running it in the engine, kept in the
// same store after the specified keys. An empty text stands for the default
// found when it is used (see run/EngineDefaults.h), so a game installed later
// is picked up.
struct RunSettings {
    QString engineProgram;   // the dedicated server (or the game) to start
    QString basePath;        // fs_basepath: the folder of the game's data
    QString baseGame;        // com_basegame: baseq3, or baseoa for OpenArena
    QString homePath;        // fs_homepath: where the mod's folder is made
    QString modName;         // fs_game; empty: the workspace file's name
    QString map;             // the map the server starts on
    bool usePackage = false; // run the package instead of the loose modules
    QString extraArguments;  // more engine arguments, split as a command line
    QString packageFolder;   // where Package Mod writes; empty: <home>/<mod>
    QString packageName;     // empty: zz-<mod>.pk3, which loads after the base game's
    // Folders whose files go into the package under their paths relative to
    // the workspace's folder, separated by ";"; those missing are passed over.
    QString assetFolders = QStringLiteral("scripts;gfx;maps;menu;sound;models;textures;levelshots");
};

void readRunSettings(SettingsBackend& backend, RunSettings& settings);
void writeRunSettings(SettingsBackend& backend, const RunSettings& settings);
