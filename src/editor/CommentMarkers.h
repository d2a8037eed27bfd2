#pragma once

#include <QObject>
#include <QStringView>
#include <vector>

class QTextDocument;

namespace editor {

class RichTextBox;

// Which lines of the editor's document hold the block-comment markers "/*"
// and "*/", so that the marker nearest to a position is found without
// reading the lines in between: a key costs the same anywhere in the file.
// Lines the user edits are read again when next asked about.
class CommentMarkers : public QObject {
public:
    enum Marker { Opener, Closer };

    explicit CommentMarkers(RichTextBox& box);

    // Document positions. The last marker lying wholly before `end`, or -1.
    int lastBefore(Marker marker, int end) const;
    // The first marker starting at or after `from`, or -1.
    int firstFrom(Marker marker, int from) const;

    // The markers of every line of a text (lines ended by "\n", "\r\n" or
    // the document's own separator), as a whole-document pass has it at hand.
    using Lines = std::vector<quint8>;
    static Lines linesOf(QStringView text);
    // Takes them for the document's lines; ignored when the document has
    // another number of lines.
    void learn(Lines lines);

private:
    void edited(int position, int removed, int added);
    void keepInStep() const;
    // The markers of a line; an unknown line is read now.
    quint8 markersOf(int line) const;

    QTextDocument* document;
    mutable Lines lines; // per line: bit 0 opener, bit 1 closer
};

} // namespace editor
