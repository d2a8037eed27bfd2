#include "registry/FileAssociations.h"

#include "platform/RegularFile.h"
#include "registry/DesktopEntry.h"
#include "registry/DesktopRecord.h"
#include "registry/MimeApps.h"
#include "registry/cRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace registry {

namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF");

// Only a regular file: a FIFO among the desktop's files must not hold the
// start.
bool readFile(const QString& path, QByteArray* bytes) {
    return platform::readRegularFile(path, bytes);
}

// Writes the file unless it already holds exactly these bytes; what is there
// and is no regular file is left alone. False when it was not written.
bool writeIfDifferent(const QString& path, const QByteArray& bytes, QStringList* failures) {
    if (const QString kind = platform::fileKindProblem(path); !kind.isEmpty()) {
        *failures << QStringLiteral("%1 is left as it is: %2").arg(path, kind);
        return false;
    }
    QByteArray present;
    if (readFile(path, &present) && present == bytes)
        return true;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        *failures << QStringLiteral("cannot write %1: its folder cannot be made").arg(path);
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit()) {
        *failures << QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// The text of a list whose bytes come back exactly when it is written again
// (a byte order mark kept aside); false for bytes that are not UTF-8.
bool listText(const QByteArray& bytes, QString* text, QByteArray* mark) {
    *mark = bytes.startsWith(kByteOrderMark) ? kByteOrderMark : QByteArray();
    const QByteArray body = bytes.mid(mark->size());
    *text = QString::fromUtf8(body);
    return text->toUtf8() == body;
}

QString recordPath(const DesktopFolders& folders) {
    return folders.programDataFolder() + QStringLiteral("/desktop-associations");
}

QString userEntryPath(const DesktopFolders& folders) {
    return folders.dataHome + QStringLiteral("/applications/") + QLatin1String(kDesktopFileId);
}

QString canonical(const QString& path) {
    return QFileInfo(path).canonicalFilePath();
}

// A symbolic link at linkPath to the program, made anew when it leads
// elsewhere.
bool linkTo(const QString& linkPath, const QString& programPath, QStringList* failures) {
    const QFileInfo link(linkPath);
    if (link.isSymLink() && link.symLinkTarget() == programPath)
        return true;
    if ((link.exists() || link.isSymLink()) && !QFile::remove(linkPath)) {
        *failures << QStringLiteral("cannot replace %1").arg(linkPath);
        return false;
    }
    if (!QDir().mkpath(link.absolutePath()) || !QFile::link(programPath, linkPath)) {
        *failures << QStringLiteral("cannot make the link %1 to the program").arg(linkPath);
        return false;
    }
    return true;
}

// The user's entry, its icons and the link its Exec line may name; true
// when an entry the desktop can load is in place.
bool writeUserEntry(const QString& programPath, const QString& programFolder,
                    const DesktopFolders& folders, DesktopRecord* record, QStringList* failures) {
    QString started = programPath;
    const QString link = folders.programDataFolder() + QStringLiteral("/tarnwix");
    // The link's own path may need quoting too (a blank in the home
    // folder); then the quoted program is the best there is.
    if (needsPlainAlias(programPath) && !needsPlainAlias(link) &&
        linkTo(link, programPath, failures)) {
        record->addFile(link);
        started = link;
    }
    QString entry;
    if (!desktopEntryText(started, &entry)) {
        *failures << QStringLiteral("the program path %1 cannot stand in a desktop entry, so the "
                                    "desktop's associations were left as they are")
                         .arg(programPath);
        return false;
    }
    const QString entryPath = userEntryPath(folders);
    if (!writeIfDifferent(entryPath, entry.toUtf8(), failures))
        return false;
    record->addFile(entryPath);
    for (const int size : kIconSizes) {
        QByteArray icon;
        const QString source = programFolder + QLatin1Char('/') + iconFileName(size);
        if (!readFile(source, &icon)) {
            *failures << QStringLiteral("the icon %1 is missing").arg(source);
            continue;
        }
        const QString target = folders.dataHome + QStringLiteral("/icons/hicolor/%1x%1/apps/%2.png")
                                                      .arg(size)
                                                      .arg(QLatin1String(kIconName));
        if (writeIfDifferent(target, icon, failures))
            record->addFile(target);
    }
    return true;
}

void addToMimeApps(const DesktopFolders& folders, DesktopRecord* record, QStringList* failures) {
    const QString listPath = folders.userMimeAppsList();
    QByteArray present;
    const bool exists = readFile(listPath, &present);
    if (!exists && (QFileInfo::exists(listPath) || QFileInfo(listPath).isSymLink())) {
        const QString kind = platform::fileKindProblem(listPath);
        *failures << (kind.isEmpty()
                          ? QStringLiteral("cannot read %1").arg(listPath)
                          : QStringLiteral("%1 is left as it is: %2").arg(listPath, kind));
        return;
    }
    QString text;
    QByteArray mark;
    if (!listText(present, &text, &mark)) {
        *failures << QStringLiteral("%1 is not valid UTF-8; it was left as it is").arg(listPath);
        return;
    }
    // A type the user gave a default under any of its names keeps it under
    // all of them.
    QStringList defaults;
    for (const QString& type : associatedMimeTypes())
        if (!hasDefaultApplication(folders, type))
            defaults << type << otherNamesOf(type);
    QList<MimeAppsAddition> added;
    const QString updated = withAssociations(text, associatedTypeNames(), defaults,
                                             QLatin1String(kDesktopFileId), &added);
    if (updated == text || !writeIfDifferent(listPath, mark + updated.toUtf8(), failures))
        return;
    record->listMade = record->listMade || !exists;
    record->addAdditions(added);
}

} // namespace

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
    QStringList names = folders.namesOfType(type);
    for (const QString& name : otherNamesOf(type))
        if (!names.contains(name))
            names << name;
    for (const QString& path : folders.mimeAppsFiles()) {
        QByteArray bytes;
        if (!readFile(path, &bytes))
            continue;
        const QString text = QString::fromUtf8(bytes);
        for (const QString& name : names)
            if (!mimeAppsEntries(text, QStringLiteral("Default Applications"), name).isEmpty())
                return true;
    }
    return false;
}

bool installedEntryStarts(const DesktopFolders& folders, const QString& programPath) {
    // The first entry of that id in the data folders is the one the desktop
    // takes when the user has none.
    for (const QString& folder : folders.dataDirs) {
        QByteArray bytes;
        if (!readFile(folder + QStringLiteral("/applications/") + QLatin1String(kDesktopFileId),
                      &bytes))
            continue;
        // xdg-open without a detected desktop cuts the list of data folders
        // at blanks, so it never finds an entry in such a folder.
        if (folder.contains(QLatin1Char(' ')))
            return false;
        QString program = entryProgram(QString::fromUtf8(bytes));
        if (!program.isEmpty() && !program.contains(QLatin1Char('/')))
            program = QStandardPaths::findExecutable(program);
        return !program.isEmpty() && canonical(program) == canonical(programPath);
    }
    return false;
}

QStringList registerDesktopAssociations(const QString& programPath, const QString& programFolder,
                                        const DesktopFolders& folders) {
    QStringList failures;
    const DesktopRecord before = DesktopRecord::read(recordPath(folders));
    DesktopRecord record = before;
    bool entryLoads = true;
    if (installedEntryStarts(folders, programPath)) {
        // An entry of the user's own would hide the installed one, which
        // stays right when a build tree that wrote it is gone.
        const QString entryPath = userEntryPath(folders);
        if (record.files.contains(entryPath) &&
            (!QFileInfo::exists(entryPath) || QFile::remove(entryPath)))
            record.files.removeAll(entryPath);
    } else {
        entryLoads = writeUserEntry(programPath, programFolder, folders, &record, &failures);
    }
    if (entryLoads)
        addToMimeApps(folders, &record, &failures);
    QString error;
    if (!(record == before) && !record.write(recordPath(folders), &error))
        failures << error;
    return failures;
}

QStringList unregisterDesktopAssociations(const DesktopFolders& folders) {
    QStringList failures;
    const DesktopRecord record = DesktopRecord::read(recordPath(folders));
    for (const QString& file : record.files)
        if ((QFileInfo::exists(file) || QFileInfo(file).isSymLink()) && !QFile::remove(file))
            failures << QStringLiteral("cannot remove %1").arg(file);

    const QString listPath = folders.userMimeAppsList();
    QByteArray present;
    QString text;
    QByteArray mark;
    if (!record.additions.isEmpty() && readFile(listPath, &present)) {
        if (!listText(present, &text, &mark)) {
            failures << QStringLiteral("%1 is not valid UTF-8; it was left as it is").arg(listPath);
        } else {
            const QString updated =
                withoutAdditions(text, record.additions, QLatin1String(kDesktopFileId));
            if (record.listMade && updated.trimmed().isEmpty() && mark.isEmpty()) {
                if (!QFile::remove(listPath))
                    failures << QStringLiteral("cannot remove %1").arg(listPath);
            } else if (updated != text) {
                writeIfDifferent(listPath, mark + updated.toUtf8(), &failures);
            }
        }
    }
    if (failures.isEmpty() && QFileInfo::exists(recordPath(folders)) &&
        !QFile::remove(recordPath(folders)))
        failures << QStringLiteral("cannot remove %1").arg(recordPath(folders));
    return failures;
}

} // namespace registry
