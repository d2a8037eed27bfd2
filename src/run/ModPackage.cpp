/*
 * Decides what goes into the mod's package and writes it. planPackage() takes the built modules
 * first, then the files of the asset folders, and gives either the list of files or a refusal.
 * writePackage() accepts both kinds of plan and turns a refusal or a failed write into a message
 * for the user.
 */
#include "run/ModPackage.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace run {

namespace {

// Gives the folder that entry names are counted from. In a workspace /w/mod the folder "maps" has
// the root /w/mod, so its files are named "maps/a.bsp"; a folder /data/textures outside has the
// root /data, so its files are named "textures/b.tga".
QString assetRoot(const QString& folder, const QDir& workspace) {
    const QString absolute = QDir::cleanPath(workspace.absoluteFilePath(folder));
    const QString relative = workspace.relativeFilePath(absolute);
    // Outside the workspace's folder: named by its own name.
    return relative.startsWith(QLatin1String("..")) ? QFileInfo(absolute).path() : workspace.path();
}

QVector<ZipSource> assetFiles(const QStringList& folders, const QString& workspaceFolder) {
    const QDir workspace(QDir::cleanPath(workspaceFolder));
    QVector<ZipSource> files;
    for (const QString& folder : folders) {
        const QString absolute = QDir::cleanPath(workspace.absoluteFilePath(folder));
        // An asset folder that does not exist is passed over and does not refuse the package.
        if (!QFileInfo(absolute).isDir())
            continue;
        const QDir root(assetRoot(folder, workspace));
        QDirIterator it(absolute, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            files.push_back({root.relativeFilePath(file), file});
        }
    }
    // The directory walk promises no order. Sorting fixes the order in the package, and also which
    // of two names differing only in case is kept: "maps/A.bsp" sorts before "maps/a.bsp" and
    // wins.
    std::sort(files.begin(), files.end(),
              [](const ZipSource& a, const ZipSource& b) { return a.entryName < b.entryName; });
    return files;
}

} // namespace

PackagePlan planPackage(const QVector<ModModule>& modules, const QStringList& assetFolders,
                        const QString& workspaceFolder) {
    PackagePlan plan;
    if (modules.isEmpty()) {
        plan.refusal = QStringLiteral("The workspace builds no module.");
        return plan;
    }
    QSet<QString> names;
    for (const ModModule& module : modules) {
        if (const auto problem = moduleProblem(module)) {
            plan.refusal = *problem + QLatin1Char('.');
            // One module that is missing or out of date refuses the whole package, and the modules
            // already added are taken out again.
            plan.files.clear();
            return plan;
        }
        plan.files.push_back({module.entryName(), module.builtFile});
        // Names are compared in lower case, so an asset "VM/QAGAME.QVM" also gives way to the
        // built module.
        names.insert(module.entryName().toLower());
    }
    // Overlapping folders give a file once; the modules as built win over a
    // vm folder among the assets.
    for (const ZipSource& file : assetFiles(assetFolders, workspaceFolder)) {
        if (names.contains(file.entryName.toLower()))
            continue;
        names.insert(file.entryName.toLower());
        plan.files.push_back(file);
    }
    return plan;
}

PackageResult writePackage(const QString& path, const PackagePlan& plan) {
    const QString name = QFileInfo(path).fileName();
    // Asked before anything is written, as afterwards the new file could not be told from an old
    // one.
    const bool oldOne = QFileInfo::exists(path);
    auto failed = [&](const QString& why) {
        QString message = QStringLiteral("%1 was not written: %2").arg(name, why);
        if (!message.endsWith('.'))
            message += '.';
        if (oldOne)
            message += QStringLiteral(" The previous %1 was kept.").arg(name);
        return PackageResult{false, message};
    };
    // A refused plan returns before the folder is made, so it leaves nothing on the disk.
    if (!plan.refusal.isEmpty())
        return failed(plan.refusal);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return failed(QStringLiteral("the folder %1 cannot be made").arg(folder));
    QString error;
    if (!writeZipArchive(path, plan.files, &error))
        return failed(error);
    const qsizetype count = plan.files.size();
    return {true, QStringLiteral("Package written: %1 (%2 %3)")
                      .arg(path)
                      .arg(count)
                      .arg(count == 1 ? QStringLiteral("file") : QStringLiteral("files"))};
}

} // namespace run
