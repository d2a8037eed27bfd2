/*
 * Lays out and reads back files for the tests, with failed writes reported as gtest failures.
 */
#include "RunTestFiles.h"

#include "run/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace run_test {

void writeFile(const QString& path, const QByteArray& bytes, const QDateTime& modified) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
    // The default argument is an invalid time, which leaves the file's own time alone.
    if (modified.isValid()) {
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    // The marker tells a file that can't be opened from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeArchive(const QString& path, const QStringList& entryNames) {
    // One scratch file beside the archive serves as content for every entry; writing it also makes
    // the archive's folders.
    const QString content = path + QStringLiteral(".entry");
    writeFile(content, "IBSP");
    QVector<run::ZipSource> files;
    for (const QString& name : entryNames)
        files.push_back({name, content});
    QString error;
    ASSERT_TRUE(run::writeZipArchive(path, files, &error)) << error.toStdString();
    QFile::remove(content);
}

} // namespace run_test
