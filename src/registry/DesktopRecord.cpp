/*
 * Turns a record into tab-separated lines and back. Reading goes through addFile and addAdditions,
 * the same two methods registration uses, so repeated lines in a file collapse to one fact.
 * Writing replaces the whole file with the record's present state.
 */
#include "registry/DesktopRecord.h"

#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <algorithm>

namespace registry {

namespace {

// One fact a line: "file<TAB>path",
// "added<TAB>group<TAB>type<TAB>0|1<TAB>appended" (1 when the group was made
// for it) and "list-made"; the texts percent-encoded, so that any path fits
// on a line.
const QLatin1String kFile("file");
const QLatin1String kAdded("added");
const QLatin1String kListMade("list-made");

// Tabs and line breaks inside a text become %09 and %0A, so read can split at the bare characters
// first and decode each field afterwards.
QString encoded(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString decoded(const QString& field) {
    return QUrl::fromPercentEncoding(field.toLatin1());
}

} // namespace

// A file that cannot be read gives an empty record, with no error for the caller.
DesktopRecord DesktopRecord::read(const QString& path) {
    DesktopRecord record;
    QByteArray bytes;
    if (!platform::readRegularFile(path, &bytes))
        return record;
    for (const QString& line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        // Empty fields are kept: an addition with nothing appended ends in a tab and still counts
        // five fields. Lines of any other shape, such as the empty one after the last break, are
        // skipped.
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() == 2 && fields[0] == kFile && !fields[1].isEmpty())
            record.addFile(decoded(fields[1]));
        else if (fields.size() == 5 && fields[0] == kAdded)
            record.addAdditions({MimeAppsAddition{decoded(fields[1]), decoded(fields[2]),
                                                  fields[3] == "1", decoded(fields[4])}});
        else if (fields.size() == 1 && fields[0] == kListMade)
            record.listMade = true;
    }
    return record;
}

bool DesktopRecord::write(const QString& path, QString* error) const {
    QString text;
    for (const QString& file : files)
        text += kFile + QLatin1Char('\t') + encoded(file) + QLatin1Char('\n');
    for (const MimeAppsAddition& a : additions)
        text += kAdded + QLatin1Char('\t') + encoded(a.group) + QLatin1Char('\t') +
                encoded(a.type) + (a.newGroup ? QLatin1String("\t1\t") : QLatin1String("\t0\t")) +
                encoded(a.appended) + QLatin1Char('\n');
    if (listMade)
        text += kListMade + QLatin1Char('\n');
    // The old record stays in place until commit succeeds.
    QSaveFile file(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly) ||
        file.write(text.toUtf8()) < 0 || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

void DesktopRecord::addFile(const QString& path) {
    if (!files.contains(path))
        files << path;
}

// The first addition for a group and type wins, so its newGroup and appended, which undoing relies
// on, are not replaced by a later one.
void DesktopRecord::addAdditions(const QList<MimeAppsAddition>& more) {
    for (const MimeAppsAddition& addition : more) {
        const bool known = std::any_of(additions.begin(), additions.end(), [&](const auto& a) {
            return a.group == addition.group && a.type == addition.type;
        });
        if (!known)
            additions << addition;
    }
}

} // namespace registry
