/*
 * Writes a zip archive from a list of files, and reads the entry names or one entry's bytes back,
 * through libzip. Each public function opens the archive for itself and is done with it on return,
 * so no state is kept between calls. Failure is told by false or an empty optional, with the
 * reason in error when the caller passed one.
 */
#include "run/ZipArchive.h"

#include <QFile>

#include <zip.h>

namespace run {

namespace {

// A failed zip_open leaves only a code and no archive to ask. The text is copied before
// zip_error_fini, which may free it.
QString openError(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QString archiveError(zip_t* archive) {
    return QString::fromLocal8Bit(zip_strerror(archive));
}

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

// Closes an archive opened for reading, whatever happens.
struct ReadArchive {
    zip_t* archive = nullptr;
    // Discarding fits here because reading leaves no changes to write.
    ~ReadArchive() {
        if (archive)
            zip_discard(archive);
    }
};

bool openForReading(const QString& path, ReadArchive& open, QString* error) {
    int code = 0;
    open.archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!open.archive) {
        setError(error, openError(code));
        return false;
    }
    return true;
}

} // namespace

bool writeZipArchive(const QString& path, const QVector<ZipSource>& files, QString* error) {
    // libzip removes an archive left with no entries.
    if (files.isEmpty()) {
        setError(error, QStringLiteral("there is nothing to put in it"));
        return false;
    }
    int code = 0;
    // libzip writes a temporary file beside the archive and renames it over
    // the old one when zip_close succeeds.
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        setError(error, openError(code));
        return false;
    }
    for (const ZipSource& file : files) {
        // Start 0 and length 0 take the whole file.
        zip_source_t* source =
            zip_source_file(archive, QFile::encodeName(file.filePath).constData(), 0, 0);
        // Once added, the source belongs to the archive, so it is freed here only on failure. A
        // later file with the same entry name replaces the earlier one.
        if (!source || zip_file_add(archive, file.entryName.toUtf8().constData(), source,
                                    ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            // Copied first, since the text belongs to the archive that is about to be discarded.
            const QString reason = archiveError(archive);
            if (source)
                zip_source_free(source);
            zip_discard(archive);
            setError(error, file.filePath + QStringLiteral(": ") + reason);
            return false;
        }
    }
    // The files are read now, so one that went missing since it was added
    // fails here.
    if (zip_close(archive) != 0) {
        // A failed zip_close leaves the archive open, so it can still give its reason and must
        // then be discarded.
        setError(error, archiveError(archive));
        zip_discard(archive);
        return false;
    }
    return true;
}

std::optional<QStringList> zipEntryNames(const QString& path, QString* error) {
    ReadArchive open;
    if (!openForReading(path, open, error))
        return std::nullopt;
    QStringList names;
    const zip_int64_t count = zip_get_num_entries(open.archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // An entry whose name cannot be had is left out, so the list may be shorter than count.
        if (const char* name = zip_get_name(open.archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS))
            names << QString::fromUtf8(name);
    }
    return names;
}

std::optional<QByteArray> zipEntryBytes(const QString& path, const QString& entryName,
                                        QString* error) {
    ReadArchive open;
    if (!openForReading(path, open, error))
        return std::nullopt;
    const QByteArray name = entryName.toUtf8();
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size has to be known, as the buffer is made to fit it.
    if (zip_stat(open.archive, name.constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        setError(error, archiveError(open.archive));
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen(open.archive, name.constData(), 0);
    if (!file) {
        setError(error, archiveError(open.archive));
        return std::nullopt;
    }
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
    // Fetched before zip_fclose, which frees the file it comes from.
    const QString reason = QString::fromLocal8Bit(zip_file_strerror(file));
    zip_fclose(file);
    // A short read is refused, so the uninitialized buffer is handed out only when filled. An
    // entry of size 0 gives an empty array, not an empty optional.
    if (read < 0 || zip_uint64_t(read) != stat.size) {
        setError(error, reason);
        return std::nullopt;
    }
    return bytes;
}

} // namespace run
