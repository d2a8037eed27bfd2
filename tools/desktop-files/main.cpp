// Writes the files the desktop needs from the program's own code: the program
// icon in its sizes, drawn as the windows draw it, and the desktop entry an
// installed Tarnwix carries (started by name from the PATH).
// Usage: tarnwix_desktop_files ICON_FOLDER DESKTOP_ENTRY
#include "mainwindow/Icons.h"
#include "registry/DesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ICON_FOLDER DESKTOP_ENTRY\n", argv[0]);
        return 2;
    }
    const QString iconFolder = QString::fromLocal8Bit(argv[1]);
    const QString entryPath = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(iconFolder);
    for (const int size : registry::kIconSizes) {
        const QString path = iconFolder + QLatin1Char('/') + registry::iconFileName(size);
        if (!icons::logo(size).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    QString entry;
    QFile file(entryPath);
    if (!registry::desktopEntryText(QStringLiteral("tarnwix"), &entry) ||
        !QDir().mkpath(QFileInfo(entryPath).absolutePath()) || !file.open(QIODevice::WriteOnly) ||
        file.write(entry.toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(entryPath));
        return 1;
    }
    return 0;
}
