#include "search/FindInFiles.h"

#include "platform/TextFile.h"
#include "workspace/Workspace.h"

#include <QFile>

namespace search {

namespace {

bool isAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

void lowerAsciiInto(const QByteArray& bytes, QByteArray* out) {
    out->resize(bytes.size());
    const char* in = bytes.constData();
    char* to = out->data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = in[i];
        to[i] = (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
    }
}

bool readWhole(const QString& file, QByteArray* content) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *content = f.readAll();
    return f.error() == QFile::NoError;
}

} // namespace

CaseInsensitiveMatcher::CaseInsensitiveMatcher(const QString& text)
    : text(text), ascii(isAscii(text)) {
    if (ascii)
        lowerMatcher.setPattern(text.toLower().toLatin1());
}

bool CaseInsensitiveMatcher::foundIn(const QByteArray& content) const {
    if (text.isEmpty())
        return !content.isEmpty();
    if (ascii) {
        lowerAsciiInto(content, &lowered);
        return lowerMatcher.indexIn(lowered) >= 0;
    }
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
    for (const QString& file : files) {
        if (!readWhole(file, &content))
            log << QStringLiteral("Cannot read ") + file;
        else if (matcher.foundIn(content))
            log << QStringLiteral("Found ") + text + QStringLiteral(" in ") + file;
    }
    return log;
}

} // namespace search
