#pragma once

#include "modbuild/ModuleBatch.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace run {

// A module of the mod as its build leaves it.
struct ModModule {
    modbuild::Q3Module module;
    QString fileName;  // "qagame.qvm": the name the engine loads it by
    QString builtFile; // in the vm folder of the module's folder
    // What it is built from: the sources its build compiles and the
    // workspace's headers in its folder.
    QStringList sources;

    // Its path in a package and under the engine's mod folder.
    QString entryName() const { return QStringLiteral("vm/") + fileName; }
};

// The modules the workspace builds (those whose list has files), in the order
// cgame, game, ui.
QVector<ModModule> modModules(const modbuild::ModuleLists& lists, const QStringList& headers);

// Why the module cannot be used as it is: not built, or older than one of
// its sources (named). Nothing when it is up to date.
std::optional<QString> moduleProblem(const ModModule& module);

} // namespace run
