#include "checks/CheckFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fuzz {

namespace {

uint unitOf(QChar c) {
    return c.unicode();
}
uint unitOf(char c) {
    return uchar(c);
}

template <typename Text> QString shownText(const Text& text) {
    QString out;
    for (const auto c : text) {
        const uint u = unitOf(c);
        out += (u >= 0x20 && u < 0x7F) || u == '\n' ? QString(QChar(char16_t(u)))
                                                    : QStringLiteral("<%1>").arg(u, 0, 16);
    }
    return out;
}

} // namespace

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}

QList<QByteArray> readFiles(const QString& folder, const QString& pattern) {
    QList<QByteArray> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({pattern}, QDir::Files, QDir::Name))
        files << readFile(dir.filePath(name));
    return files;
}

QString sourceFolder(const QString& relative) {
    return QStringLiteral(TARNWIX_SOURCE_DIR "/") + relative;
}

QString scratchTemplate() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return base + QStringLiteral("/tarnwix-fuzz-XXXXXX");
}

QString shown(const QString& text) {
    return shownText(text);
}

QString shown(const QByteArray& text) {
    return shownText(text);
}

} // namespace fuzz
