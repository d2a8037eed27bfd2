#pragma once

#include <QString>
#include <QVector>

// The RTF of the editor: written in one fixed layout (RtfWriter.cpp) and
// read back tolerantly (unknown words and ignorable groups are skipped, bad
// input never fails).
namespace rtf {

// Colours are Windows colour values (red in the lowest byte); -1 means
// automatic (the box's default text colour, or no background).
struct Format {
    qint64 colour = -1;
    qint64 backColour = -1;
    bool operator==(const Format& o) const {
        return colour == o.colour && backColour == o.backColour;
    }
    bool operator!=(const Format& o) const { return !(*this == o); }
};

// A stretch of text in one format; "\n" separates paragraphs.
struct Run {
    QString text;
    Format format;
};

struct Document {
    QString fontName = QStringLiteral("Courier New");
    double fontPointSize = 9.75;
    QVector<Run> runs;

    QString plainText() const;
};

QString write(const Document& document);
Document read(const QString& rtfText);

} // namespace rtf
