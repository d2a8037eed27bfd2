#include "editor/ScratchBox.h"

#include <algorithm>

namespace editor {

QString withCrLf(const QString& text) {
    const QChar* begin = text.constData();
    const QChar* end = begin + text.size();
    qsizetype size = 0;
    for (const QChar* p = begin; p < end; ++p) {
        const QChar c = *p;
        if (c == QLatin1Char('\r') && p + 1 < end && p[1] == QLatin1Char('\n'))
            ++p;
        const bool lineBreak =
            c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::ParagraphSeparator;
        size += lineBreak ? 2 : 1;
    }
    if (size == text.size())
        return text;
    QString out(size, Qt::Uninitialized);
    QChar* o = out.data();
    for (const QChar* p = begin; p < end; ++p) {
        const QChar c = *p;
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::ParagraphSeparator) {
            if (c == QLatin1Char('\r') && p + 1 < end && p[1] == QLatin1Char('\n'))
                ++p;
            *o++ = QLatin1Char('\r');
            *o++ = QLatin1Char('\n');
        } else {
            *o++ = c;
        }
    }
    return out;
}

// --- runs ---

void RunList::reset(int length, qint32 value) {
    runs = QVector<Run>(); // what a large text took is given back
    if (length > 0)
        runs.push_back({0, value});
}

int RunList::indexAt(int position) const {
    if (!runs.isEmpty() && runs.last().start <= position)
        return int(runs.size()) - 1;
    const auto after = std::upper_bound(runs.begin(), runs.end(), position,
                                        [](int p, const Run& r) { return p < r.start; });
    return std::max(0, int(after - runs.begin()) - 1);
}

qint32 RunList::valueAt(int position) const {
    return runs.isEmpty() ? -1 : runs[indexAt(position)].value;
}

int RunList::nextChange(int position, int length) const {
    if (runs.isEmpty())
        return length;
    const int i = indexAt(position) + 1;
    return i < runs.size() ? runs[i].start : length;
}

void RunList::mergeAround(int i) {
    if (i + 1 < runs.size() && runs[i + 1].value == runs[i].value)
        runs.remove(i + 1);
    if (i > 0 && runs[i - 1].value == runs[i].value)
        runs.remove(i);
}

void RunList::assign(int from, int to, qint32 value, int length) {
    from = std::clamp(from, 0, length);
    to = std::clamp(to, from, length);
    if (from == to)
        return;
    int i = indexAt(from);
    const qint32 after = to < length ? valueAt(to) : value;
    // Runs starting inside the range go; one starting at `to` stays.
    const auto first = runs.begin() + i + 1;
    const auto last =
        std::lower_bound(first, runs.end(), to, [](const Run& r, int p) { return r.start < p; });
    const bool runAtEnd = last != runs.end() && last->start == to;
    runs.erase(first, last);
    if (runs[i].start == from) {
        runs[i].value = value;
    } else {
        runs.insert(i + 1, {from, value});
        ++i;
    }
    if (to < length && !runAtEnd)
        runs.insert(i + 1, {to, after});
    if (to < length)
        mergeAround(i + 1);
    mergeAround(i);
}

void RunList::inserted(int at, int count) {
    // Only runs starting after the position move: the text joins the run
    // that holds it.
    for (Run& r : runs)
        if (r.start > at)
            r.start += count;
}

void RunList::removed(int from, int count, int oldLength) {
    if (count <= 0)
        return;
    const int end = from + count;
    const int newLength = oldLength - count;
    QVector<Run> kept;
    kept.reserve(runs.size());
    for (int i = 0; i < runs.size(); ++i) {
        Run r = runs[i];
        const int runEnd = i + 1 < runs.size() ? runs[i + 1].start : oldLength;
        if (r.start >= from && runEnd <= end)
            continue; // wholly removed
        if (r.start >= end)
            r.start -= count;
        else if (r.start > from)
            r.start = from;
        if (r.start >= newLength)
            continue;
        if (!kept.isEmpty() && kept.last().value == r.value)
            continue;
        kept.push_back(r);
    }
    runs = kept;
}

void RunList::append(int start, qint32 value) {
    if (!runs.isEmpty() && runs.last().value == value)
        return;
    runs.push_back({start, value});
}

// --- the box ---

void ScratchBox::resetFormats(qint32 colour, qint32 backColour) {
    colours.reset(length(), colour);
    backColours.reset(length(), backColour);
    start = selectionLength = 0;
    spellingWasChanged = false;
}

void ScratchBox::setText(const QString& text) {
    content = withCrLf(text);
    resetFormats(-1, -1);
}

void ScratchBox::setDocument(const rtf::Document& document) {
    content.clear();
    colours.reset(0, -1);
    backColours.reset(0, -1);
    for (const rtf::Run& run : document.runs) {
        const QString text = withCrLf(run.text);
        if (text.isEmpty())
            continue;
        colours.append(length(), qint32(run.format.colour));
        backColours.append(length(), qint32(run.format.backColour));
        content += text;
    }
    start = selectionLength = 0;
    spellingWasChanged = false;
}

void ScratchBox::setFormattedText(const FormattedText& formatted) {
    content = withCrLf(formatted.text);
    colours.reset(0, -1);
    backColours.reset(0, -1);
    const QString& text = formatted.text;
    qsizetype i = 0;
    int at = 0;
    for (const FormatRun& run : formatted.runs) {
        colours.append(at, qint32(run.format.colour));
        backColours.append(at, qint32(run.format.backColour));
        for (const qsizetype end = i + run.length; i < end; ++i) {
            // A break becomes CR LF; one that is CR LF already stays.
            const QChar c = text[i];
            const bool pairStart =
                c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n');
            const bool pairEnd =
                c == QLatin1Char('\n') && i > 0 && text[i - 1] == QLatin1Char('\r');
            const bool lineBreak =
                c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::ParagraphSeparator;
            at += lineBreak && !pairStart && !pairEnd ? 2 : 1;
        }
    }
    start = selectionLength = 0;
    spellingWasChanged = false;
}

FormatRuns ScratchBox::runsOver(QStringView source) const {
    FormatRuns runs;
    const QChar* p = source.data();
    const QChar* const end = p + source.size();
    int boxAt = 0;
    while (boxAt < length()) {
        const Span span = spanAt(boxAt);
        const int spanEnd = span.start + span.length;
        const QChar* const from = p;
        while (boxAt < spanEnd && p < end) {
            const QChar c = *p++;
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n') ||
                c == QChar::ParagraphSeparator) {
                if (c == QLatin1Char('\r') && p < end && *p == QLatin1Char('\n'))
                    ++p; // one break of two characters in both
                boxAt += 2;
            } else {
                ++boxAt;
            }
        }
        appendRun(runs, p - from, span.format);
    }
    return runs;
}

void ScratchBox::setSelection(int from, int to) {
    const int n = length();
    from = std::clamp(from, 0, n);
    to = to < 0 ? n : std::clamp(to, from, n);
    start = from;
    selectionLength = to - from;
}

void ScratchBox::setSelStart(int position) {
    start = std::clamp(position, 0, length());
    selectionLength = 0;
}

void ScratchBox::setColour(int from, int count, qint64 colour) {
    colours.assign(from, from + std::max(0, count), qint32(colour), length());
}

void ScratchBox::overwrite(int from, const QString& replacement) {
    for (int i = 0; i < replacement.size() && from + i < length(); ++i) {
        if (from + i < 0 || content[from + i] == replacement[i])
            continue;
        content[from + i] = replacement[i];
        spellingWasChanged = true;
    }
}

void ScratchBox::insert(int at, const QString& text) {
    at = std::clamp(at, 0, length());
    const int oldLength = length();
    const int lookAt = at < oldLength ? at : at - 1;
    content.insert(at, text);
    if (lookAt < 0) { // into an empty box: the default format
        colours.reset(length(), -1);
        backColours.reset(length(), -1);
        return;
    }
    colours.inserted(lookAt, int(text.size()));
    backColours.inserted(lookAt, int(text.size()));
}

void ScratchBox::remove(int from, int count) {
    from = std::clamp(from, 0, length());
    count = std::clamp(count, 0, length() - from);
    const int oldLength = length();
    content.remove(from, count);
    colours.removed(from, count, oldLength);
    backColours.removed(from, count, oldLength);
}

qint64 ScratchBox::colourAt(int position) const {
    return position >= 0 && position < length() ? colours.valueAt(position) : -1;
}

qint64 ScratchBox::backColourAt(int position) const {
    return position >= 0 && position < length() ? backColours.valueAt(position) : -1;
}

ScratchBox::Span ScratchBox::spanAt(int position) const {
    Span span;
    span.start = std::clamp(position, 0, length());
    if (span.start == length())
        return span;
    const int end = std::min(colours.nextChange(span.start, length()),
                             backColours.nextChange(span.start, length()));
    span.length = end - span.start;
    span.format = {colours.valueAt(span.start), backColours.valueAt(span.start)};
    return span;
}

rtf::Document ScratchBox::selectionDocument() const {
    rtf::Document out;
    const int end = start + selectionLength;
    for (int at = start; at < end;) {
        const Span span = spanAt(at);
        const int to = std::min(end, span.start + span.length);
        QString text = content.mid(at, to - at);
        text.remove(QLatin1Char('\r'));
        if (!text.isEmpty()) {
            if (!out.runs.isEmpty() && out.runs.last().format == span.format)
                out.runs.last().text += text;
            else
                out.runs.push_back({text, span.format});
        }
        at = to;
    }
    return out;
}

} // namespace editor
