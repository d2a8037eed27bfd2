#pragma once

#include "highlight/HighlightColours.h"
#include "highlight/RtfSource.h"
#include "highlight/SyntaxDefinition.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <QVector>
#include <optional>

namespace highlight {

// What the caption of a window carries while a run is under way.
inline const QString kWorkingSuffix = QStringLiteral(" - Color Coding...");

// The window whose caption tells that a run is under way.
class CaptionHolder {
public:
    virtual ~CaptionHolder() = default;
    virtual QString caption() const = 0;
    virtual void setCaption(const QString& caption) = 0;
};

// Re-colours the editor's RTF from a syntax definition: its own colour table,
// then colour changes in the text of every paragraph line. Lines are read as
// the editor's C mode reads them: comments wherever they start outside
// strings and character literals, strings to their closing delimiter or
// their line's end, and words that a blank, a tab or the line's end ends, in
// their letter case. Only colours change: the document reads the same text
// afterwards.
class RtfHighlighter {
public:
    RtfHighlighter(const SyntaxDefinition& syntax, const HighlightColours& colours);

    // The re-coloured RTF; none when its colour table has no end. With a
    // window, its caption carries kWorkingSuffix from here on, and
    // savedCaption() is the one it had.
    std::optional<QString> Highlight(const QString& rtf, CaptionHolder* window = nullptr);
    // The RTF of the lines that follow those of the last run, coloured as
    // they would be in one run over them all.
    std::optional<QString> HighlightMore(const QString& rtf, CaptionHolder* window = nullptr);
    QString savedCaption() const { return caption; }
    // The caption a window carries while the run is under way.
    QString workingCaption() const;

    // Where the last run ended, for the next line it would colour: inside
    // a block comment or not. Strings and line comments end with their line.
    bool InBlockComment = false;

private:
    // The colour classes, by their colour index.
    enum Colour : quint8 { Keyword = 1, Function = 2, Comment = 3, Plain = 5, Operator = 6 };

    // The colour the text has reached, which the next line starts in; 0 at
    // the start of a run's RTF.
    int currentColour = 0;

    // Appends the coloured line to out.
    void ColourLine(QStringView line, QString& out);
    // The class of every character of the line's text.
    void classify(const QString& text);
    void classifyWord(const QString& text, qsizetype from, qsizetype to);
    qsizetype lineCommentAt(const QString& text, qsizetype at) const;

    HighlightColours colours;
    // The definition's words as written, each with the lists it is in.
    QHash<QString, quint8> entries;
    QStringList lineCommentStarts;
    QString blockCommentStart;
    QString blockCommentEnd;
    QString stringDelim;
    QString blockMarker;
    QString wordBreakers; // first characters of the comment starts
    QString caption;
    // The line being coloured, and buffers kept from line to line.
    RtfLineTokens tokens;
    QVector<quint8> classes;
    QString cleanedLine;
};

} // namespace highlight
