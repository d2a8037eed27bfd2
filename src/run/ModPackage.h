#pragma once

#include "run/ModModules.h"
#include "run/ZipArchive.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace run {

// What goes into the mod's package: the modules as built, then the files of
// the asset folders under their paths relative to the workspace's folder (a
// folder outside it goes in under its own name). Asset folders that do not
// exist are passed over; hidden files and what a link to a folder holds stay
// out. Refused, naming the module, when a module is missing or older than
// its sources, or when the workspace builds none.
struct PackagePlan {
    QVector<ZipSource> files;
    QString refusal; // empty when the package can be written
};
PackagePlan planPackage(const QVector<ModModule>& modules, const QStringList& assetFolders,
                        const QString& workspaceFolder);

// Writes the planned package at path (its folder made when missing). The
// old package stays when the new one cannot be written. The message says
// what was written, or why not.
struct PackageResult {
    bool written = false;
    QString message;
};
PackageResult writePackage(const QString& path, const PackagePlan& plan);

} // namespace run
