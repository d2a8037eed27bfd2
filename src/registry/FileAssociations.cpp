#include "registry/FileAssociations.h"

#include "platform/ProgramFolder.h"
#include "platform/RegularFile.h"
#include "registry/DesktopEntry.h"
#include "registry/MimeApps.h"
#include "registry/RegistryError.h"
#include "registry/cRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <cstdio>

namespace registry {

namespace {

QStringList folderList(const char* variable, const QString& fallback) {
    QStringList list;
    for (const QString& folder : qEnvironmentVariable(variable, fallback).split(QLatin1Char(':')))
        if (!folder.isEmpty())
            list << folder;
    return list;
}

// Only a regular file: a FIFO among the desktop's files must not hold the
// start.
bool readFile(const QString& path, QByteArray* bytes) {
    return platform::readRegularFile(path, bytes);
}

// Writes the file unless it already holds exactly these bytes; what is there
// and is no regular file is left alone.
void writeIfDifferent(const QString& path, const QByteArray& bytes, QStringList* failures) {
    if (const QString kind = platform::fileKindProblem(path); !kind.isEmpty()) {
        *failures << QStringLiteral("%1 is left as it is: %2").arg(path, kind);
        return;
    }
    QByteArray present;
    if (readFile(path, &present) && present == bytes)
        return;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        *failures << QStringLiteral("cannot write %1: its folder cannot be made").arg(path);
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit())
        *failures << QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
}

// The mimeapps.list files of the desktop, most important first.
QStringList mimeAppsFiles(const DesktopFolders& folders) {
    QStringList names;
    for (const QString& desktop : folders.desktops)
        names << desktop + QStringLiteral("-mimeapps.list");
    names << QStringLiteral("mimeapps.list");
    QStringList files;
    for (const QString& folder : QStringList{folders.configHome} + folders.configDirs)
        for (const QString& name : names)
            files << folder + QLatin1Char('/') + name;
    for (const QString& folder : QStringList{folders.dataHome} + folders.dataDirs) {
        for (const QString& name : names + QStringList{QStringLiteral("defaults.list")})
            files << folder + QStringLiteral("/applications/") + name;
    }
    return files;
}

} // namespace

DesktopFolders DesktopFolders::fromEnvironment() {
    DesktopFolders folders;
    folders.dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    folders.configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    folders.dataDirs = folderList("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    folders.configDirs = folderList("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    for (const QString& desktop : folderList("XDG_CURRENT_DESKTOP", QString()))
        folders.desktops << desktop.toLower();
    return folders;
}

void registerClasses(cRegistry& registry, const QString& programPath) {
    registry.CreateEXEAssociation(programPath, QStringLiteral("C.Source"),
                                  QStringLiteral("C Source"), QStringLiteral("C"),
                                  QStringLiteral("&Open"));
    registry.CreateEXEAssociation(programPath, QStringLiteral("C.Header"),
                                  QStringLiteral("C Header"), QStringLiteral("H"),
                                  QStringLiteral("&Open"));
    registry.CreateEXEAssociation(programPath, QStringLiteral("CPP.Source"),
                                  QStringLiteral("C++ Source"), QStringLiteral("CPP"),
                                  QStringLiteral("&Open"));
}

bool hasDefaultApplication(const DesktopFolders& folders, const QString& type) {
    for (const QString& path : mimeAppsFiles(folders)) {
        QByteArray bytes;
        if (readFile(path, &bytes) &&
            !mimeAppsEntries(QString::fromUtf8(bytes), QStringLiteral("Default Applications"), type)
                 .isEmpty())
            return true;
    }
    return false;
}

QStringList registerDesktopAssociations(const QString& programPath, const QString& programFolder,
                                        const DesktopFolders& folders) {
    QStringList failures;
    const QString desktopId = QLatin1String(kDesktopFileId);
    QString entry;
    if (desktopEntryText(programPath, &entry))
        writeIfDifferent(folders.dataHome + QStringLiteral("/applications/") + desktopId,
                         entry.toUtf8(), &failures);
    else
        failures << QStringLiteral("the program path %1 cannot stand in a desktop entry")
                        .arg(programPath);

    for (const int size : kIconSizes) {
        QByteArray icon;
        const QString source = programFolder + QLatin1Char('/') + iconFileName(size);
        if (!readFile(source, &icon)) {
            failures << QStringLiteral("the icon %1 is missing").arg(source);
            continue;
        }
        writeIfDifferent(folders.dataHome + QStringLiteral("/icons/hicolor/%1x%1/apps/%2.png")
                                                .arg(size)
                                                .arg(QLatin1String(kIconName)),
                         icon, &failures);
    }

    QStringList defaults;
    for (const QString& type : associatedMimeTypes())
        if (!hasDefaultApplication(folders, type))
            defaults << type;
    const QString listPath = folders.configHome + QStringLiteral("/mimeapps.list");
    QByteArray present;
    const bool exists = readFile(listPath, &present);
    if (!exists && (QFileInfo::exists(listPath) || QFileInfo(listPath).isSymLink())) {
        const QString kind = platform::fileKindProblem(listPath);
        failures << (kind.isEmpty()
                         ? QStringLiteral("cannot read %1").arg(listPath)
                         : QStringLiteral("%1 is left as it is: %2").arg(listPath, kind));
        return failures;
    }
    const QString text = QString::fromUtf8(present);
    const QString updated = withAssociations(text, associatedMimeTypes(), defaults, desktopId);
    if (updated != text)
        writeIfDifferent(listPath, updated.toUtf8(), &failures);
    return failures;
}

void RegisterFileAssociations() {
    const QString program = QCoreApplication::applicationFilePath();
    QStringList failures;
    try {
        cRegistry store;
        registerClasses(store, program);
    } catch (const RegistryError& error) {
        failures << error.Description() + (error.Reason().isEmpty()
                                               ? QString()
                                               : QStringLiteral(" (%1)").arg(error.Reason()));
    }
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    failures << registerDesktopAssociations(program, platform::programFolder(),
                                            DesktopFolders::fromEnvironment());
#endif
    for (const QString& failure : failures)
        std::fprintf(stderr, "Tarnwix: file associations: %s\n", qPrintable(failure));
}

} // namespace registry
