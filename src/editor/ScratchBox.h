#pragma once

#include "editor/RtfCodec.h"

#include <QString>
#include <QVector>

namespace editor {

// The hidden box `rtfTemp`: text with a colour and a back colour per
// character and a selection, without any view. Positions count a line break
// as the two characters CR LF, as in the visible box. The colouring engines
// work on it; its selected content moves into the visible box as a whole.
class ScratchBox {
public:
    // Any mix of CR LF, LF and CR line breaks; the text takes the default
    // format (automatic colours).
    void setText(const QString& text);
    void setDocument(const rtf::Document& document);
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
    qint64 colourAt(int position) const;
    // Inserted text takes the format of the character it lands before.
    void insert(int at, const QString& text);
    void remove(int from, int count);

    // The selection as formatted runs ("\n" breaks).
    rtf::Document selectionDocument() const;

private:
    rtf::Document range(int from, int to) const;

    QString content;
    QVector<qint32> colours;
    QVector<qint32> backColours;
    int start = 0;
    int selectionLength = 0;
};

// Text with "\r\n" breaks whatever breaks it came with.
QString withCrLf(const QString& text);

} // namespace editor
