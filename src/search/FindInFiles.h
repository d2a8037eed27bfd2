#pragma once

#include <QByteArray>
#include <QByteArrayMatcher>
#include <QString>
#include <QStringList>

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
    QString text;
    bool ascii = true;
    QByteArrayMatcher lowerMatcher; // for ASCII texts: matched on ASCII-lowered bytes
    mutable QByteArray lowered;
};

// The files Find in Files reads, in order: game, cgame, ui, other sources,
// then headers; resource scripts never.
QStringList findInFilesOrder(const workspace::Workspace& workspace);

// The log of one search: "Searching for TEXT...", then "Found TEXT in PATH"
// for each file that holds the text and "Cannot read PATH" for each that
// cannot be read, in the order of the files.
QStringList findInFilesLog(const QStringList& files, const QString& text);

} // namespace search
