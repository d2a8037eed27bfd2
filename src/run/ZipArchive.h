#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The one door to the zip library: a mod's package (.pk3) is a zip archive,
// and so are the base game's, whose maps the map list reads.
namespace run {

// A file on disk and the name it takes in the archive ("vm/qagame.qvm").
struct ZipSource {
    QString entryName;
    QString filePath;
};

// Writes a new archive at path holding the files (at least one) under their
// names. The archive is made beside path and takes its place only when
// complete, so a failure leaves any archive already there as it was; *error
// says why.
bool writeZipArchive(const QString& path, const QVector<ZipSource>& files, QString* error);

// The names of an archive's entries in archive order; nothing when it cannot
// be read (*error says why).
std::optional<QStringList> zipEntryNames(const QString& path, QString* error);

// One entry's bytes; nothing when the archive or the entry cannot be read.
std::optional<QByteArray> zipEntryBytes(const QString& path, const QString& entryName,
                                        QString* error);

} // namespace run
