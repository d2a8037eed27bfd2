#pragma once

#include "commands/OptionsPage.h"
#include "run/EngineDefaults.h"

#include <QPointer>
#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
struct RunSettings;

namespace run {

// The Run page of Options: the engine, the game's data, where the mod runs
// from, the map, loose modules or the package, more arguments, and where and
// what Package Mod writes. An empty field stands for the default the field
// shows greyed. A mod name the engine would not keep is refused on the page.
class RunOptionsPage : public commands::OptionsPage {
public:
    // workspacePath gives the open workspace's file, whose name is the mod
    // name's default; places, where the defaults are looked for.
    RunOptionsPage(RunSettings& settings, std::function<QString()> workspacePath,
                   std::function<InstalledPlaces()> places = installedPlaces);
    ~RunOptionsPage() override;

    QString title() const override;
    QWidget* createPage(QWidget* parent) override;
    bool apply() override;

private:
    void showDefaults();

    RunSettings& settings;
    std::function<QString()> workspacePath;
    std::function<InstalledPlaces()> places;
    QPointer<QLineEdit> txtEngine;
    QPointer<QLineEdit> txtBasePath;
    QPointer<QComboBox> cboBaseGame;
    QPointer<QLineEdit> txtHomePath;
    QPointer<QLineEdit> txtModName;
    QPointer<QComboBox> cboMap;
    QPointer<QRadioButton> optLoose;
    QPointer<QRadioButton> optPackage;
    QPointer<QLineEdit> txtExtraArguments;
    QPointer<QLineEdit> txtPackageFolder;
    QPointer<QLineEdit> txtPackageName;
    QPointer<QLineEdit> txtAssetFolders;
    QPointer<QLabel> lblProblem;
};

} // namespace run
