/*
 * Writes the batch that builds one Quake III module, together with the record of its assembler
 * step. The module's folder comes from its own file list and holds both the vm folder and the
 * .q3asm list. Sources shared from the game folder are compiled first, then the list's own. Each
 * goes into the batch and into compiledSources in one step, so the two stay in the same order. The
 * assembler line follows the last compile.
 */
#include "modbuild/ModuleBatch.h"

#include "platform/PathHelpers.h"
#include "platform/Paths.h"

namespace modbuild {

namespace {

struct ModuleTraits {
    QString name;
    QStringList sharedSources; // from the game folder, compiled first
};

ModuleTraits traitsOf(Q3Module module) {
    switch (module) {
    case Q3Module::Cgame:
        return {
            QStringLiteral("cgame"),
            {"bg_misc.c", "bg_pmove.c", "bg_slidemove.c", "bg_lib.c", "q_math.c", "q_shared.c"}};
    case Q3Module::Game:
        return {QStringLiteral("game"), {}};
    case Q3Module::Ui:
        return {QStringLiteral("ui"), {"bg_misc.c", "bg_lib.c", "q_math.c", "q_shared.c"}};
    }
    return {};
}

// Gives a reference into lists, not a copy, so lists must outlive its use.
const QStringList& filesOf(Q3Module module, const ModuleLists& lists) {
    switch (module) {
    case Q3Module::Cgame:
        return lists.cgame;
    case Q3Module::Game:
        return lists.game;
    case Q3Module::Ui:
        break;
    }
    return lists.ui;
}

} // namespace

QString moduleName(Q3Module module) {
    return traitsOf(module).name;
}

QStringList sharedSourceNames(Q3Module module) {
    return traitsOf(module).sharedSources;
}

QString moduleFolder(const QStringList& files) {
    if (files.isEmpty())
        return QString();
    // With five files this takes index 2, with two files index 1, with one file index 0.
    return FolderFromPath(files.at(qMin<qsizetype>(2, files.size() - 1))).trimmed();
}

ComposedBatch composeModuleBatch(Q3Module module, const ModuleLists& lists,
                                 const Settings& settings, const QString& qvmDefines) {
    const ModuleTraits traits = traitsOf(module);
    const QString folder = moduleFolder(filesOf(module, lists));
    if (folder.isEmpty())
        return refuseBatch(
            QStringLiteral("The %1 module has no files in the workspace.").arg(traits.name));

    const QString gameFolder = moduleFolder(lists.game);
    // A module without a folder gets no -I: a bare one would swallow the
    // next argument as its folder.
    QString compile =
        toolArgument(settings.comPath) + QStringLiteral(" -DQ3_VM -S -Wf-target=bytecode -Wf-g");
    if (!qvmDefines.trimmed().isEmpty())
        compile += ' ' + qvmDefines.trimmed();
    // The order is cgame, game, ui whichever module is built, so a header found in several of
    // these folders resolves alike for all three.
    for (const QString& include : {moduleFolder(lists.cgame), gameFolder, moduleFolder(lists.ui)})
        if (!include.isEmpty())
            compile += QStringLiteral(" -I") + batchArgument(include);
    compile += ' ';
    // "if errorlevel 1" holds for 1 and any higher code, so a failed compile skips the sources
    // after it and the assembler.
    const QString stopOnError = QStringLiteral("@if errorlevel 1 goto quit");

    ModuleAssembly assembly;
    assembly.vmFolder = platform::joinPath(folder, QStringLiteral("vm"));
    assembly.listFile = platform::joinPath(folder, traits.name + QStringLiteral(".q3asm"));
    BatchText batch;
    batch.enterFolder(folder);
    batch.line(QStringLiteral("mkdir vm"));
    batch.line(QStringLiteral("cd vm"));
    const auto compileStep = [&](const QString& source) {
        batch.line(compile + batchArgument(source));
        batch.line(stopOnError);
        assembly.compiledSources << source;
    };
    for (const QString& shared : traits.sharedSources)
        compileStep(platform::joinPath(gameFolder, shared));
    for (const QString& file : filesOf(module, lists))
        compileStep(file);
    // The batch stands in vm by now, so the list lies one level up: for cgame the argument is made
    // from "..\cgame", without the .q3asm extension.
    assembly.assemblerCommand =
        toolArgument(settings.asmPath) + QStringLiteral(" -f ") +
        platform::inFolderStyle(folder, QStringLiteral("..\\") + traits.name);
    batch.line(assembly.assemblerCommand);
    batch.line(QStringLiteral("cd .."));
    ComposedBatch composed = batch.finish(folder);
    composed.assembly = assembly;
    return composed;
}

} // namespace modbuild
