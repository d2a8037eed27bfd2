#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

namespace workspace {
class Workspace;
}

namespace search {

// Looks for one text in file contents, letter case ignored. An empty text is
// found in every content that is not empty.
class CaseInsensitiveMatcher {
public:
    explicit CaseInsensitiveMatcher(const QString& text);
    bool foundIn(const QByteArray& content) const;

private:
    bool foundInAscii(const QByteArray& content) const;

    QString text;
    bool ascii = true;
    // For an ASCII text: the text lower-cased and, per byte, how far the
    // window may move when that byte ends it (Horspool, either letter case).
    QByteArray lowerText;
    std::array<qsizetype, 256> shift{};
};

// The files Find in Files reads, in order: game, cgame, ui, other sources,
// then headers; resource scripts never.
QStringList findInFilesOrder(const workspace::Workspace& workspace);

// The log of one search: "Searching for TEXT...", then "Found TEXT in PATH"
// for each file that holds the text and "Cannot read PATH" for each that
// cannot be read, in the order of the files.
QStringList findInFilesLog(const QStringList& files, const QString& text);

} // namespace search
