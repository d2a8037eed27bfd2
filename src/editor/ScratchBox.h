#pragma once

#include "editor/FormattedText.h"
#include "editor/RtfCodec.h"

#include <QString>
#include <QVector>

namespace editor {

// Values over a text kept as runs: where each run starts and its value; a
// run lasts until the next one starts. Changing ranges in increasing order
// (as a scan does) only ever appends.
class RunList {
public:
    void reset(int length, qint32 value);
    qint32 valueAt(int position) const;
    // Start of the run after the one holding the position (or the length).
    int nextChange(int position, int length) const;
    void assign(int from, int to, qint32 value, int length);
    // Text of the given size went in right before the character at the
    // position and takes its value.
    void inserted(int at, int count);
    void removed(int from, int count, int oldLength);
    void append(int start, qint32 value);

private:
    struct Run {
        int start;
        qint32 value;
    };
    int indexAt(int position) const; // the run holding the position
    void mergeAround(int index);

    QVector<Run> runs;
};

// The hidden box `rtfTemp`: text with a colour and a back colour per
// character and a selection, without any view. Positions count a line break
// as the two characters CR LF, as in the visible box. The colouring engines
// work on it; its selected content moves into the visible box as a whole.
class ScratchBox {
public:
    // A stretch of characters in one format.
    struct Span {
        int start = 0;
        int length = 0;
        rtf::Format format;
    };

    // Any mix of CR LF, LF and CR line breaks; the text takes the default
    // format (automatic colours).
    void setText(const QString& text);
    void setDocument(const rtf::Document& document);
    // A text with its formats; a line break's two characters take its format.
    void setFormattedText(const FormattedText& text);
    void clear() { setText(QString()); }

    const QString& text() const { return content; }
    int length() const { return int(content.size()); }

    int selStart() const { return start; }
    int selLength() const { return selectionLength; }
    // The range from start to end (end -1: to the end of the text), clamped.
    void setSelection(int from, int to);
    void setSelStart(int position);

    // Colour of a range (clamped to the text).
    void setColour(int from, int length, qint64 colour);
    // Replaces characters in place by as many others (a keyword's spelling).
    void overwrite(int from, const QString& replacement);
    // Whether an overwrite changed a letter since the text was set.
    bool spellingChanged() const { return spellingWasChanged; }
    qint64 colourAt(int position) const;
    qint64 backColourAt(int position) const;
    // The characters from the position on that share its format (clamped;
    // empty at the end).
    Span spanAt(int position) const;
    // Inserted text takes the format of the character it lands before.
    void insert(int at, const QString& text);
    void remove(int from, int count);

    // The selection as formatted runs ("\n" breaks).
    rtf::Document selectionDocument() const;
    // The box's formats as runs over the text it was set from, in which a
    // line break may be one character where the box counts two.
    FormatRuns runsOver(QStringView source) const;

private:
    void resetFormats(qint32 colour, qint32 backColour);

    QString content;
    RunList colours;
    RunList backColours;
    int start = 0;
    int selectionLength = 0;
    bool spellingWasChanged = false;
};

// Text with "\r\n" breaks whatever breaks it came with.
QString withCrLf(const QString& text);

} // namespace editor
