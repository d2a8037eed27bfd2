/*
 * Works out which modules the workspace builds, where each built file lies and which files it
 * depends on, then judges by file times whether a built file is still current. modModules() only
 * puts paths together; the disk is first looked at in moduleProblem(), which compares the built
 * file with the sources listed there.
 */
#include "run/ModModules.h"

#include "platform/FileStamp.h"
#include "platform/PathHelpers.h"
#include "platform/Paths.h"

#include <QFileInfo>

namespace run {

namespace {

QString fileNameOf(modbuild::Q3Module module) {
    // The game module's file is named for the server side it runs on.
    return module == modbuild::Q3Module::Game
               ? QStringLiteral("qagame.qvm")
               : modbuild::moduleName(module) + QStringLiteral(".qvm");
}

const QStringList& listOf(modbuild::Q3Module module, const modbuild::ModuleLists& lists) {
    switch (module) {
    case modbuild::Q3Module::Cgame:
        return lists.cgame;
    case modbuild::Q3Module::Game:
        return lists.game;
    case modbuild::Q3Module::Ui:
        break;
    }
    return lists.ui;
}

} // namespace

QVector<ModModule> modModules(const modbuild::ModuleLists& lists, const QStringList& headers) {
    QVector<ModModule> modules;
    const QString gameFolder = modbuild::moduleFolder(lists.game);
    for (const auto module :
         {modbuild::Q3Module::Cgame, modbuild::Q3Module::Game, modbuild::Q3Module::Ui}) {
        const QStringList& files = listOf(module, lists);
        // A module with no folder is not built by this workspace and gets no entry.
        const QString folder = modbuild::moduleFolder(files);
        if (folder.isEmpty())
            continue;
        ModModule m{module, fileNameOf(module), QString(), {}};
        m.builtFile =
            platform::joinPath(platform::joinPath(folder, QStringLiteral("vm")), m.fileName);
        // Shared sources lie in the game module's folder whichever module compiles them, so a
        // change there can make more than one module out of date.
        for (const QString& shared : modbuild::sharedSourceNames(module))
            m.sources << platform::joinPath(gameFolder, shared);
        m.sources << files;
        // Only headers directly in the module's folder count; one in a subfolder has another
        // folder path and is not listed.
        for (const QString& header : headers)
            if (FolderFromPath(header).trimmed() == folder)
                m.sources << header;
        modules << m;
    }
    return modules;
}

std::optional<QString> moduleProblem(const ModModule& module) {
    const platform::FileStamp built = platform::fileStamp(module.builtFile);
    if (!built.exists)
        return QStringLiteral("The %1 module has not been built (there is no %2)")
            .arg(modbuild::moduleName(module.module), module.builtFile);
    for (const QString& source : module.sources) {
        // A source gone from the disk is the build's to report.
        const platform::FileStamp stamp = platform::fileStamp(source);
        // Equal times pass: with the module built at 100, a source changed at 100 is accepted and
        // one at 101 is not. The first newer source ends the search and is the one named.
        if (stamp.exists && stamp.modifiedNs > built.modifiedNs)
            return QStringLiteral("%1 is older than %2: build the %3 module again")
                .arg(module.fileName, FileNameFromPath(source),
                     modbuild::moduleName(module.module));
    }
    return std::nullopt;
}

} // namespace run
