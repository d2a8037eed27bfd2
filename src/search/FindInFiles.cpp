#include "search/FindInFiles.h"

#include "platform/RegularFile.h"
#include "platform/TextFile.h"
#include "workspace/Workspace.h"

#include <QFileInfo>
#include <QSet>

namespace search {

namespace {

bool isAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

unsigned char lowerAscii(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}
unsigned char upperAscii(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c;
}

} // namespace

CaseInsensitiveMatcher::CaseInsensitiveMatcher(const QString& text)
    : text(text), ascii(isAscii(text)) {
    if (!ascii)
        return;
    lowerText = text.toLatin1().toLower();
    const qsizetype m = lowerText.size();
    shift.fill(m);
    for (qsizetype i = 0; i + 1 < m; ++i) {
        const unsigned char c = lowerText[i];
        shift[c] = shift[upperAscii(c)] = m - 1 - i;
    }
}

bool CaseInsensitiveMatcher::foundInAscii(const QByteArray& content) const {
    const auto* data = reinterpret_cast<const unsigned char*>(content.constData());
    const auto* needle = reinterpret_cast<const unsigned char*>(lowerText.constData());
    const qsizetype n = content.size();
    const qsizetype m = lowerText.size();
    for (qsizetype at = 0; at + m <= n;) {
        const unsigned char last = data[at + m - 1];
        if (lowerAscii(last) == needle[m - 1]) {
            qsizetype i = 0;
            while (i + 1 < m && lowerAscii(data[at + i]) == needle[i])
                ++i;
            if (i + 1 == m)
                return true;
        }
        at += shift[last];
    }
    return false;
}

bool CaseInsensitiveMatcher::foundIn(const QByteArray& content) const {
    if (text.isEmpty())
        return !content.isEmpty();
    if (ascii && !platform::hasWideTextMark(content))
        return foundInAscii(content);
    return platform::decodeSource(content, nullptr).contains(text, Qt::CaseInsensitive);
}

QStringList findInFilesOrder(const workspace::Workspace& workspace) {
    return workspace.GameFiles().paths() + workspace.CgameFiles().paths() +
           workspace.UiFiles().paths() + workspace.SourceFiles().paths() +
           workspace.HeaderFiles().paths();
}

QStringList findInFilesLog(const QStringList& files, const QString& text) {
    QStringList log{QStringLiteral("Searching for ") + text + QStringLiteral("...")};
    const CaseInsensitiveMatcher matcher(text);
    QByteArray content;
    // A file listed twice, under its own path and through a link, is
    // searched once.
    QSet<QString> searched;
    for (const QString& file : files) {
        const QString identity = QFileInfo(file).canonicalFilePath();
        if (!identity.isEmpty()) {
            if (searched.contains(identity))
                continue;
            searched.insert(identity);
        }
        if (!platform::readRegularFile(file, &content))
            log << QStringLiteral("Cannot read ") + file;
        else if (matcher.foundIn(content))
            log << QStringLiteral("Found ") + text + QStringLiteral(" in ") + file;
    }
    return log;
}

} // namespace search
