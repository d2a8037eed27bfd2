#pragma once

#include "editor/RtfCodec.h"

#include <QString>
#include <QVector>
#include <utility>

namespace editor {

// A stretch of text in one format, by its length.
struct FormatRun {
    qsizetype length;
    rtf::Format format;
};
using FormatRuns = QVector<FormatRun>;

// Adds a stretch, joining the last run when it has the format.
void appendRun(FormatRuns& runs, qsizetype length, const rtf::Format& format);

// Text with "\n" breaks and the format of every character, as runs. The
// editor's large edits are worked out on it in one pass each.
struct FormattedText {
    QString text;
    FormatRuns runs;

    void append(QStringView piece, const rtf::Format& format);
    // The characters [from, to) of another, in their formats.
    void append(const FormattedText& other, qsizetype from, qsizetype to);
    rtf::Document document() const;

    // Each line break in the format of the text before it (the default when
    // no text comes before it), as the editor's box reads its document back.
    FormattedText breaksInFormatBefore() const;
    // `prefix` put in at each of the places (in order), each copy in the
    // format of the character it lands before (at the end, of the one before
    // it).
    FormattedText withPrefixes(const QVector<qsizetype>& places, const QString& prefix) const;
    // The ranges (start, length), in order, left out.
    FormattedText without(const QVector<std::pair<qsizetype, qsizetype>>& cuts) const;
};

// Where every line of a text starts, also an empty last line after a final
// break.
QVector<qsizetype> lineStarts(QStringView text);

} // namespace editor
