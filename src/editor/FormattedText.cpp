#include "editor/FormattedText.h"

namespace editor {

namespace {

// Walks the runs of a text in order: the format at a position, and the
// position where it next changes.
class RunCursor {
public:
    explicit RunCursor(const FormatRuns& runs) : runs(runs) {}

    // Positions must not go back.
    const rtf::Format& formatAt(qsizetype position) {
        while (index + 1 < runs.size() && runStart + runs[index].length <= position) {
            runStart += runs[index].length;
            ++index;
        }
        return runs.isEmpty() ? none : runs[index].format;
    }
    qsizetype runEnd() const { return runs.isEmpty() ? 0 : runStart + runs[index].length; }

private:
    const FormatRuns& runs;
    int index = 0;
    qsizetype runStart = 0;
    const rtf::Format none{};
};

// Copies [from, to) of a text in its formats; the cursor walks its runs.
void copyStretch(FormattedText& out, const FormattedText& source, RunCursor& at, qsizetype from,
                 qsizetype to) {
    while (from < to) {
        const rtf::Format& format = at.formatAt(from);
        const qsizetype end = std::min(to, at.runEnd());
        out.append(QStringView(source.text).mid(from, end - from), format);
        from = end;
    }
}

} // namespace

void appendRun(FormatRuns& runs, qsizetype length, const rtf::Format& format) {
    if (length <= 0)
        return;
    if (!runs.isEmpty() && runs.last().format == format)
        runs.last().length += length;
    else
        runs.push_back({length, format});
}

void FormattedText::append(QStringView piece, const rtf::Format& format) {
    text += piece;
    appendRun(runs, piece.size(), format);
}

void FormattedText::append(const FormattedText& other, qsizetype from, qsizetype to) {
    RunCursor at(other.runs);
    copyStretch(*this, other, at, from, to);
}

rtf::Document FormattedText::document() const {
    rtf::Document out;
    qsizetype at = 0;
    for (const FormatRun& run : runs) {
        out.runs.push_back({text.mid(at, run.length), run.format});
        at += run.length;
    }
    return out;
}

FormattedText FormattedText::breaksInFormatBefore() const {
    FormattedText out;
    out.text.reserve(text.size());
    RunCursor at(runs);
    rtf::Format before;
    qsizetype from = 0;
    while (from < text.size()) {
        const rtf::Format& format = at.formatAt(from);
        const qsizetype end = std::min(text.size(), at.runEnd());
        for (qsizetype i = from; i < end;) {
            const qsizetype lineBreak = text.indexOf(QLatin1Char('\n'), i);
            const qsizetype stop = lineBreak < 0 || lineBreak >= end ? end : lineBreak;
            if (stop > i) {
                out.append(QStringView(text).mid(i, stop - i), format);
                before = format;
            }
            if (stop < end)
                out.append(u"\n", before);
            i = stop + (stop < end ? 1 : 0);
        }
        from = end;
    }
    return out;
}

FormattedText FormattedText::withPrefixes(const QVector<qsizetype>& places,
                                          const QString& prefix) const {
    FormattedText out;
    out.text.reserve(text.size() + places.size() * prefix.size());
    RunCursor copying(runs), landing(runs);
    qsizetype from = 0;
    for (qsizetype place : places) {
        copyStretch(out, *this, copying, from, place);
        const qsizetype before = place < text.size() ? place : place - 1;
        out.append(prefix, before < 0 ? rtf::Format() : landing.formatAt(before));
        from = place;
    }
    copyStretch(out, *this, copying, from, text.size());
    return out;
}

FormattedText FormattedText::without(const QVector<std::pair<qsizetype, qsizetype>>& cuts) const {
    FormattedText out;
    out.text.reserve(text.size());
    RunCursor copying(runs);
    qsizetype from = 0;
    for (const auto& [at, length] : cuts) {
        copyStretch(out, *this, copying, from, at);
        from = at + length;
    }
    copyStretch(out, *this, copying, from, text.size());
    return out;
}

QVector<qsizetype> lineStarts(QStringView text) {
    QVector<qsizetype> starts{0};
    for (qsizetype at = 0; (at = text.indexOf(QLatin1Char('\n'), at)) >= 0;)
        starts.push_back(++at);
    return starts;
}

} // namespace editor
