/*
 * Turns the Run settings into the values a run or a package needs, and those into the engine's
 * argument list. resolveEngineSetup() fills in the defaults, each after the values it is made
 * from, then checks the result and returns either a setup or the text of the first problem found.
 * engineArguments() checks nothing itself, so it needs a setup resolved for a run: one resolved
 * for a package may lack the base path or the map.
 */
#include "run/EngineSetup.h"

#include "platform/CommandLine.h"
#include "run/MapList.h"
#include "settings/RunSettings.h"

#include <QDir>

namespace run {

namespace {

// A value of blanks only counts as empty. Any other comes back untrimmed, so a caller that wants
// it trimmed does that itself.
QString orDefault(const QString& value, const QString& fallback) {
    return value.trimmed().isEmpty() ? fallback : value;
}

// The engine splits its command line into commands at "+" and ";" outside
// quotes, and a quote or a line break in a value cannot be passed on.
std::optional<QString> commandLineProblem(const QString& what, const QString& value) {
    // The first such sign decides: a home path "/srv/a+b;c" is refused for its "+". A line break
    // is named in words, as it would not show in the message.
    for (const QChar c : value) {
        if (c == '+' || c == ';' || c == '"' || c == '\n' || c == '\r')
            return QStringLiteral("The %1 \"%2\" holds \"%3\", which the engine's command line "
                                  "cannot carry. Choose another in the Run settings.")
                .arg(what, value,
                     c == '\n' || c == '\r' ? QStringLiteral("a line break") : QString(c));
    }
    return std::nullopt;
}

// The engine reads relative paths against its own working folder.
QString absoluteFolder(const QString& path) {
    // An empty path has to stay empty: made absolute it would become the current folder, and the
    // check for missing game data would no longer see it.
    return path.isEmpty() ? path : QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

// Blank parts are dropped and the others trimmed, so "maps; ;sound " gives "maps" and "sound".
QStringList splitFolders(const QString& text) {
    QStringList folders;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            folders << part.trimmed();
    return folders;
}

} // namespace

QString EngineSetup::modFolder() const {
    return QDir(homePath).filePath(modName);
}

QString EngineSetup::runPackagePath() const {
    return QDir(modFolder()).filePath(packageName);
}

QString EngineSetup::packagePath() const {
    return QDir(packageFolder).filePath(packageName);
}

std::optional<QString> modNameProblem(const QString& modName) {
    if (modName.trimmed().isEmpty())
        return QStringLiteral("The mod has no name. Give it one in the Run settings.");
    // Every character outside 0x20 to 0x7e is gathered, line breaks and tabs included, so the
    // message shows all that would be lost: "añbé" reports "ñé".
    QString foreign;
    for (const QChar c : modName)
        if (c.unicode() > 0x7e || c.unicode() < 0x20)
            foreign += c;
    if (!foreign.isEmpty())
        return QStringLiteral("The mod name \"%1\" is not plain ASCII: the engine drops \"%2\" "
                              "and runs the base game instead. Use letters A to Z, digits, "
                              "blanks and - _ . in the Run settings.")
            .arg(modName, foreign);
    // With both slashes refused here and a leading full stop refused below, the name can only be a
    // folder directly under the home path.
    const QString refused = QStringLiteral("/\\:*?\"<>|;+%$^`");
    for (const QChar c : modName)
        if (refused.contains(c))
            return QStringLiteral("The mod name \"%1\" holds \"%2\", which the engine does not "
                                  "take in a folder name. Use letters A to Z, digits, blanks and "
                                  "- _ . in the Run settings.")
                .arg(modName, QString(c));
    // Only the ends matter: "my mod" and "mod1.2" pass, " mod", ".mod" and "mod." do not.
    if (modName != modName.trimmed() || modName.startsWith('.') || modName.endsWith('.'))
        return QStringLiteral("The mod name \"%1\" begins or ends with a blank or a full stop, "
                              "which the engine does not keep. Change it in the Run settings.")
            .arg(modName);
    return std::nullopt;
}

ResolvedSetup resolveEngineSetup(const RunSettings& settings, const QString& workspacePath,
                                 const InstalledPlaces& places, SetupUse use) {
    EngineSetup s;
    // The order counts from here on: the default base game is looked up in the base path, the
    // default map needs both, and the package's name and folder are made from the mod name and
    // home path.
    s.program = orDefault(settings.engineProgram, defaultEngineProgram(places));
    s.basePath = absoluteFolder(orDefault(settings.basePath, defaultBasePath(places)));
    s.baseGame = orDefault(settings.baseGame, defaultBaseGame(s.basePath)).trimmed();
    s.homePath = absoluteFolder(orDefault(settings.homePath, defaultHomePath(places)));
    s.modName = orDefault(settings.modName, defaultModName(workspacePath));
    s.map = settings.map.trimmed();
    // Finding a default map means reading the names in the game folder's packages, which is spared
    // when only a package is to be made.
    if (s.map.isEmpty() && !s.basePath.isEmpty() && use == SetupUse::Run)
        s.map = defaultMap(s.baseGame, mapsInGameFolder(QDir(s.basePath).filePath(s.baseGame)));
    s.usePackage = settings.usePackage;
    s.extraArguments = platform::splitCommandLine(settings.extraArguments);
    // A mod "arena" gets "zz-arena.pk3" by default.
    s.packageName =
        orDefault(settings.packageName, QStringLiteral("zz-") + s.modName + QStringLiteral(".pk3"));
    // With no folder set, Package Mod writes into the mod folder, and packagePath() and
    // runPackagePath() are then the same file.
    s.packageFolder = absoluteFolder(orDefault(settings.packageFolder, s.modFolder()));
    s.assetFolders = splitFolders(settings.assetFolders);

    if (const auto problem = modNameProblem(s.modName))
        return {std::nullopt, *problem};
    // A package needs neither game data nor a map, so this return comes before those checks and
    // both values may be empty.
    if (use == SetupUse::Package)
        return {s, QString()};
    if (s.basePath.isEmpty())
        return {std::nullopt,
                QStringLiteral("No game data was found (such as OpenArena's openarena-server "
                               "package). Give the base path in the Run settings.")};
    if (s.map.isEmpty())
        return {std::nullopt, QStringLiteral("No map was found in the .pk3 files of %1. Give "
                                             "the map in the Run settings.")
                                  .arg(QDir(s.basePath).filePath(s.baseGame))};
    // The mod name is not listed because modNameProblem() has already refused all the signs that
    // commandLineProblem() looks for.
    const std::pair<QString, QString> values[] = {{QStringLiteral("base path"), s.basePath},
                                                  {QStringLiteral("base game"), s.baseGame},
                                                  {QStringLiteral("home path"), s.homePath},
                                                  {QStringLiteral("map"), s.map}};
    for (const auto& [what, value] : values)
        if (const auto problem = commandLineProblem(what, value))
            return {std::nullopt, *problem};
    return {s, QString()};
}

QStringList engineArguments(const EngineSetup& setup) {
    QStringList arguments;
    auto set = [&arguments](const char* name, const QString& value) {
        // Each setting becomes three list items, so a value with blanks, such as a home path
        // "/srv/my home", stays a single argument.
        arguments << QStringLiteral("+set") << QLatin1String(name) << value;
    };
    set("dedicated", QStringLiteral("1"));
    set("fs_basepath", setup.basePath);
    set("com_basegame", setup.baseGame);
    set("fs_homepath", setup.homePath);
    set("fs_game", setup.modName);
    arguments << setup.extraArguments;
    arguments << QStringLiteral("+map") << setup.map;
    return arguments;
}

} // namespace run
