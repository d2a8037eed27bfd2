#pragma once

#include "highlight/HighlightColours.h"
#include "highlight/SyntaxDefinition.h"

#include <QSet>
#include <QString>
#include <QStringView>
#include <QVector>
#include <optional>

namespace highlight {

class RtfLineTokens;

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
    // window, its caption carries " - Color Coding..." from here on, and
    // savedCaption() is the one it had.
    std::optional<QString> Highlight(const QString& rtf, CaptionHolder* window = nullptr);
    QString savedCaption() const { return caption; }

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

    QString ColourLine(const QString& line);
    void ColourWord(const QString& line, const RtfLineTokens& tokens, int from, int to, bool first,
                    QVector<Insertion>& out);
    bool isCommentStart(QStringView lowered) const;

    HighlightColours colours;
    // The definition's texts in RTF form, matched whole.
    QSet<QString> keywords;
    QSet<QString> functions;
    QSet<QString> operators;
    QStringList lineCommentStarts;
    QString blockCommentStart;
    QString blockCommentEnd;
    QString stringDelim;
    QString blockMarker;
    QString caption;
};

} // namespace highlight
