#include "editor/CommentMarkers.h"

#include "editor/RichTextBox.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace editor {

namespace {

const quint8 unknown = 0x80;

quint8 bitOf(CommentMarkers::Marker marker) {
    return marker == CommentMarkers::Opener ? 1 : 2;
}

QLatin1String textOf(CommentMarkers::Marker marker) {
    return marker == CommentMarkers::Opener ? QLatin1String("/*") : QLatin1String("*/");
}

quint8 markersIn(QStringView line) {
    quint8 found = 0;
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        if (line[i] == QLatin1Char('/') && line[i + 1] == QLatin1Char('*'))
            found |= 1;
        else if (line[i] == QLatin1Char('*') && line[i + 1] == QLatin1Char('/'))
            found |= 2;
    }
    return found;
}

} // namespace

CommentMarkers::CommentMarkers(RichTextBox& box)
    : QObject(&box), document(box.document()), lines(size_t(document->blockCount()), unknown) {
    connect(&box, &RichTextBox::textEdited, this, &CommentMarkers::edited);
}

void CommentMarkers::edited(int position, int, int added) {
    const int count = document->blockCount();
    const int last = std::min(position + added, document->characterCount() - 1);
    const int firstLine = document->findBlock(position).blockNumber();
    const int lastLine = document->findBlock(last).blockNumber();
    const int oldLastLine = lastLine - (count - int(lines.size()));
    if (firstLine < 0 || lastLine < firstLine || oldLastLine < firstLine - 1 ||
        oldLastLine >= int(lines.size())) {
        lines.assign(size_t(count), unknown);
        return;
    }
    lines.erase(lines.begin() + firstLine, lines.begin() + oldLastLine + 1);
    lines.insert(lines.begin() + firstLine, size_t(lastLine - firstLine + 1), unknown);
}

CommentMarkers::Lines CommentMarkers::linesOf(QStringView text) {
    Lines learnt;
    quint8 found = 0;
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* end = p + text.size();
    for (; p < end; ++p) {
        switch (*p) {
        case u'\n':
        case u'\u2029':
            learnt.push_back(found);
            found = 0;
            break;
        case u'/':
            if (p + 1 < end && p[1] == u'*')
                found |= 1;
            break;
        case u'*':
            if (p + 1 < end && p[1] == u'/')
                found |= 2;
            break;
        default:
            break;
        }
    }
    learnt.push_back(found);
    return learnt;
}

void CommentMarkers::learn(Lines learnt) {
    if (learnt.size() == size_t(document->blockCount()))
        lines = std::move(learnt);
}

void CommentMarkers::keepInStep() const {
    // Every edit is reported, so this only guards against a missed one.
    if (lines.size() != size_t(document->blockCount()))
        lines.assign(size_t(document->blockCount()), unknown);
}

quint8 CommentMarkers::markersOf(int line) const {
    if (lines[size_t(line)] == unknown)
        lines[size_t(line)] = markersIn(document->findBlockByNumber(line).text());
    return lines[size_t(line)];
}

int CommentMarkers::lastBefore(Marker marker, int end) const {
    if (end < 2)
        return -1;
    keepInStep();
    const QTextBlock block = document->findBlock(end - 1);
    if (!block.isValid())
        return -1;
    const int limit = std::min(end - block.position(), block.length() - 1);
    if (limit >= 2) {
        const int at = int(block.text().lastIndexOf(textOf(marker), limit - 2));
        if (at >= 0)
            return block.position() + at;
    }
    const quint8 bit = bitOf(marker);
    for (int line = block.blockNumber() - 1; line >= 0; --line) {
        if (!(lines[size_t(line)] & (bit | unknown)) || !(markersOf(line) & bit))
            continue;
        const QTextBlock holder = document->findBlockByNumber(line);
        return holder.position() + int(holder.text().lastIndexOf(textOf(marker)));
    }
    return -1;
}

int CommentMarkers::firstFrom(Marker marker, int from) const {
    keepInStep();
    const QTextBlock block = document->findBlock(std::max(0, from));
    if (!block.isValid())
        return -1;
    const int at = int(block.text().indexOf(textOf(marker), std::max(0, from - block.position())));
    if (at >= 0)
        return block.position() + at;
    const quint8 bit = bitOf(marker);
    const int count = int(lines.size());
    for (int line = block.blockNumber() + 1; line < count; ++line) {
        if (!(lines[size_t(line)] & (bit | unknown)) || !(markersOf(line) & bit))
            continue;
        const QTextBlock holder = document->findBlockByNumber(line);
        return holder.position() + int(holder.text().indexOf(textOf(marker)));
    }
    return -1;
}

} // namespace editor
