#include "search/FindInFiles.h"

#include "editor/SlicedWork.h"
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

QString shownLine(QStringView line) {
    qsizetype from = 0;
    while (from < line.size() && line[from].isSpace())
        ++from;
    qsizetype to = line.size();
    while (to > from && line[to - 1].isSpace())
        --to;
    QString shown = line.mid(from, to - from).toString();
    shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
    if (shown.size() > kShownLineLength)
        shown = shown.left(kShownLineLength) + QStringLiteral("...");
    return shown;
}

QVector<LogLine> hitLines(const QString& path, const QString& content, const QString& text) {
    QVector<LogLine> hits;
    if (text.isEmpty())
        return hits;
    int number = 0;
    for (QStringView line : QStringView(content).tokenize(QLatin1Char('\n'))) {
        ++number;
        if (line.contains(text, Qt::CaseInsensitive)) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            hits.push_back(LogLine{path + QLatin1Char(':') + QString::number(number) +
                                       QStringLiteral(": ") + shownLine(line),
                                   path, number});
        }
    }
    return hits;
}

FindInFilesRun::FindInFilesRun(QStringList files, QString text)
    : files(std::move(files)), text(std::move(text)), matcher(this->text) {}

bool FindInFilesRun::searchMore(editor::SliceClock& clock, QVector<LogLine>& log) {
    if (next < 0) {
        log.push_back(
            LogLine{QStringLiteral("Searching for ") + text + QStringLiteral("..."), {}, 0});
        next = 0;
    }
    QByteArray content;
    while (next < files.size()) {
        const QString& file = files[next++];
        // A file listed twice, under its own path and through a link, is
        // searched once.
        const QString identity = QFileInfo(file).canonicalFilePath();
        if (!identity.isEmpty()) {
            if (searched.contains(identity))
                continue;
            searched.insert(identity);
        }
        if (!platform::readRegularFile(file, &content)) {
            log.push_back(LogLine{QStringLiteral("Cannot read ") + file, {}, 0});
        } else if (matcher.foundIn(content)) {
            log.push_back(
                LogLine{QStringLiteral("Found ") + text + QStringLiteral(" in ") + file, {}, 0});
            log += hitLines(file, platform::decodeSource(content, nullptr), text);
        }
        clock.spend(content.size() + 1);
        if (clock.expired())
            break;
    }
    return next >= files.size();
}

QStringList findInFilesLog(const QStringList& files, const QString& text) {
    FindInFilesRun run(files, text);
    editor::SliceClock clock = editor::SliceClock::unlimited();
    QVector<LogLine> log;
    run.searchMore(clock, log);
    QStringList lines;
    for (const LogLine& line : log)
        lines << line.text;
    return lines;
}

} // namespace search
