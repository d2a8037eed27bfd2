#pragma once

#include <QString>
#include <QStringView>
#include <utility>
#include <vector>

// The RTF source of the editor's writer as the highlighter walks it: where
// its tokens begin, so that colour changes go only between them, and texts
// in the form the writer gives them.
namespace highlight {

// The tokens of one line of RTF source. A control word owns its parameter
// and its delimiting blank, "\u" also its stand-in character, and an escape
// its character, so nothing inserted at a token's start can change what the
// text reads. Blanks and tabs ("\tab") are the line's blank tokens.
class RtfLineTokens {
public:
    // Takes the next line, keeping the buffers of the last one.
    void read(QStringView line);
    bool startsAt(int position) const;
    // The first token start at or after the position (the line's end at most).
    int nextStart(int position) const;
    // The end of the piece that begins at a token start: up to and with the
    // first blank token or blank-delimited control word.
    int pieceEnd(int from) const;
    // The range between token starts without blank tokens at either end and
    // without the delimiting blank of a control word at its end.
    std::pair<int, int> trimmed(int from, int to) const;

    // The characters the line reads as (escapes and "\tab" as what they
    // stand for, other control words as nothing), and where the token of
    // each of them starts.
    const QString& text() const { return characters; }
    int startOfCharacter(int index) const { return characterStarts[size_t(index)]; }

private:
    struct Token {
        int start;
        int end;
        bool blank;
        bool endsInBlank;
    };
    std::vector<Token> tokens;
    std::vector<int> tokenOf; // per position, the index of its token
    QString characters;
    std::vector<int> characterStarts;
};

// The line without its colour changes ("\cf" words).
QString withoutColourChanges(QStringView line);

// True when the line ends in a "\par" control word and CR LF (not in the
// text "\par" behind an escaped backslash).
bool endsInParagraph(QStringView line);

// A text as the writer puts it into RTF source ("{" as "\{", a tab as
// "\tab ", characters outside ASCII as escapes).
QString rtfForm(const QString& text);

} // namespace highlight
