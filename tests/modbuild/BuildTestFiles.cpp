/*
 * Writes and reads the small files the build tests need and collects the texts a list view holds.
 * Both list helpers let pending events run before they read the model, or lines just appended
 * could be missing.
 */
#include "BuildTestFiles.h"

#include <QAbstractItemView>
#include <QBrush>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace build_test {

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failed ASSERT leaves only this function; the calling test goes on unless it checks for
    // that.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

void writeTool(const QString& path, const QByteArray& body) {
    writeFile(path, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    // The marker tells a file that cannot be opened from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

namespace {

// The pane takes appended lines on the next turn of the event loop, as the
// user sees them.
void letThePaneCatchUp() {
    QCoreApplication::processEvents();
}

} // namespace

QStringList items(const QAbstractItemView& list) {
    letThePaneCatchUp();
    QStringList texts;
    const QAbstractItemModel* model = list.model();
    for (int i = 0; i < model->rowCount(); ++i)
        texts << model->index(i, 0).data().toString();
    return texts;
}

QStringList itemsIn(const QAbstractItemView& list, const QColor& colour) {
    letThePaneCatchUp();
    QStringList texts;
    const QAbstractItemModel* model = list.model();
    for (int i = 0; i < model->rowCount(); ++i) {
        const QModelIndex at = model->index(i, 0);
        // A row without a brush of its own yields a default brush, which is black, so asking for
        // black would match it too.
        if (at.data(Qt::ForegroundRole).value<QBrush>().color() == colour)
            texts << at.data().toString();
    }
    return texts;
}

} // namespace build_test
