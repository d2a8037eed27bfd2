/*
 * Writes and reads small files for the build tests and copies a list widget's texts into a string
 * list for comparison.
 */
#include "BuildTestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <gtest/gtest.h>

namespace build_test {

// A failed ASSERT_TRUE leaves only this function, so the calling test carries on without the file.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

void writeTool(const QString& path, const QByteArray& body) {
    writeFile(path, "#!/bin/sh\n" + body);
    // Adds the owner's execute right to those the file already has.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList items(const QListWidget& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

} // namespace build_test
