#pragma once

#include "highlight/HighlightColours.h"
#include "highlight/RtfSource.h"
#include "highlight/SyntaxDefinition.h"

#include <QString>
#include <QStringView>
#include <QVector>
#include <optional>
#include <unordered_map>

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
// then colour changes in front of the words of every paragraph line. Only
// colours change: the document reads the same text afterwards.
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

    // Where the last run ended, for the next line it would colour.
    bool InBlockComment = false;
    bool InLineComment = false;
    bool InString = false;

private:
    // A colour change to be put in front of the source position.
    struct Insertion {
        int position;
        int colour;
    };

    // The colour the text has reached, which the next line starts in; 0
    // before the first change.
    int currentColour = 0;

    // Appends the coloured line to out.
    void ColourLine(QStringView line, QString& out);
    // One piece of the line, [from, to): a word and the blank behind it.
    void ColourWord(QStringView line, int from, int to, bool first);
    bool isCommentStart(QStringView lowered) const;
    // Lower case; RTF source is ASCII, so its letters fold without the
    // Unicode tables, and a word without capitals is its own folding.
    QStringView lowered(QStringView word);

    HighlightColours colours;
    // The definition's texts in RTF form, matched whole: each list entry
    // with the lists it is in, one lookup per word. Words are short, and a
    // plain FNV hash costs a fraction of Qt's seeded one on them.
    struct WordHash {
        size_t operator()(QStringView word) const;
    };
    QStringList entryTexts; // what the keys of entries view
    std::unordered_map<QStringView, quint8, WordHash> entries;
    int longestEntry = 0;
    QStringList lineCommentStarts;
    QString blockCommentStart;
    QString blockCommentEnd;
    QString stringDelim;
    QString blockMarker;
    QString doubledStringDelim; // begins an empty string, not one that runs on
    QString caption;
    // The line being coloured, and buffers kept from line to line.
    RtfLineTokens tokens;
    QVector<Insertion> insertions;
    QString cleanedLine;
    QString foldedWord;
};

} // namespace highlight
