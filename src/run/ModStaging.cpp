/*
 * Puts the built modules where the engine will read them and records, for each, its name, place,
 * kind and build time. stageModules turns the whole set down if one module has a problem, then
 * takes one of two paths by setup.usePackage: copies in the vm folder, or one package with the
 * loose copies cleared away. Both paths stop at the first failure and return a Staging with done
 * false and nothing in placed.
 */
#include "run/ModStaging.h"

#include "platform/SafeWrite.h"
#include "run/ModPackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace run {

namespace {

// Only the last suffix is cut, so cgame.qvm gives cgame.
QString engineName(const ModModule& module) {
    return QFileInfo(module.fileName).completeBaseName();
}

QDateTime builtAt(const ModModule& module) {
    return QFileInfo(module.builtFile).lastModified();
}

Staging failed(const QString& message) {
    return {false, message, {}};
}

Staging stageLoose(const EngineSetup& setup, const QVector<ModModule>& modules) {
    const QDir vm(QDir(setup.modFolder()).filePath(QStringLiteral("vm")));
    if (!QDir().mkpath(vm.path()))
        return failed(QStringLiteral("The folder %1 cannot be made.").arg(vm.path()));
    Staging staging{true, QString(), {}};
    for (const ModModule& module : modules) {
        QFile built(module.builtFile);
        if (!built.open(QIODevice::ReadOnly))
            return failed(
                QStringLiteral("%1 cannot be read: %2").arg(module.builtFile, built.errorString()));
        // The file is read whole before the target is touched, so one that cannot be opened leaves
        // the earlier copy of that module alone.
        const QByteArray bytes = built.readAll();
        QString error;
        const QString target = vm.filePath(module.fileName);
        if (!platform::writeFileSafely(target, bytes, &error))
            return failed(QStringLiteral("%1 cannot be written: %2").arg(target, error));
        // The time recorded is the built file's, not that of the copy just written, which is
        // later.
        staging.placed.push_back({engineName(module), setup.modFolder(), false, builtAt(module)});
    }
    return staging;
}

Staging stagePackage(const EngineSetup& setup, const QVector<ModModule>& modules,
                     const QString& workspaceFolder) {
    // The package is written before a loose copy is removed, so a failed write leaves the modules
    // of the earlier run in place.
    const PackageResult result = writePackage(
        setup.runPackagePath(), planPackage(modules, setup.assetFolders, workspaceFolder));
    if (!result.written)
        return failed(result.message);
    Staging staging{true, QString(), {}};
    const QDir vm(QDir(setup.modFolder()).filePath(QStringLiteral("vm")));
    for (const ModModule& module : modules) {
        const QString loose = vm.filePath(module.fileName);
        if (QFileInfo::exists(loose) && !QFile::remove(loose))
            return failed(QStringLiteral("%1, left from a run with loose modules, cannot be "
                                         "taken away: the engine would load it first.")
                              .arg(loose));
        staging.placed.push_back(
            {engineName(module), setup.runPackagePath(), true, builtAt(module)});
    }
    return staging;
}

} // namespace

Staging stageModules(const EngineSetup& setup, const QVector<ModModule>& modules,
                     const QString& workspaceFolder) {
    for (const ModModule& module : modules)
        if (const auto problem = moduleProblem(module))
            return failed(*problem + QLatin1Char('.'));
    return setup.usePackage ? stagePackage(setup, modules, workspaceFolder)
                            : stageLoose(setup, modules);
}

} // namespace run
