#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>

namespace editor {

// The colours of the editor's view: its background and text, the marks over
// the text, and how the document's own colours (Windows colour values, which
// the colouring gives and the saved RTF keeps) are shown. "Light" shows them
// as they are on white; "Dark" shows each in a colour of its own that reads
// on a dark background.
struct ColourScheme {
    QString name;
    QColor background;
    QColor text; // text without a colour of its own
    QColor gutterBackground;
    QColor gutterText;
    QColor gutterCurrentText; // the caret line's number
    QColor currentLine;       // the band behind the caret's line
    QColor brace;             // behind a brace and its partner
    QColor unmatchedBrace;
    QColor braceText; // invalid: a marked brace keeps its colour
    QColor selection; // invalid: the desktop's
    QColor selectedText;

    // Light: the document's colours as they are.
    bool showsAsStored() const { return shownColours.isEmpty(); }
    // How a colour of the document is shown as text, and as a background
    // (where the document gives the text one).
    QColor shownText(qint64 colour) const;
    QColor shownBackground(qint64 colour) const;

    // The document's colours that have a shown colour of their own, and
    // those colours, in step (for the tests and the options' sample).
    QVector<qint64> storedColours;
    QVector<QColor> shownColours;

    static ColourScheme light();
    static ColourScheme dark();
    // By name, Light for a name it does not know.
    static ColourScheme named(const QString& name);
    static QStringList names();
};

// The contrast ratio of two colours, from 1 (the same) to 21 (black on
// white), as the web's accessibility guidelines reckon it.
double contrastRatio(const QColor& a, const QColor& b);

} // namespace editor
