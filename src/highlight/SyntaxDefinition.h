#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace highlight {

// One single-line comment starter of the "[comments]" section.
struct LineCommentStart {
    QString delimiter;
    bool singleLine = true;
};

// The sections of a syntax definition file, as the RTF highlighter uses them.
// Every entry is in lower case: the reader lower-cases each line first.
class SyntaxDefinition {
public:
    // Entries per list; one more ends the reading.
    static constexpr int kMaxEntries = 32767;

    // Reads the file into an empty definition. False when it cannot be read,
    // or when a list would get more entries than it holds; what was read
    // before stays.
    bool LoadSyntaxFile(const QString& path);
    // The same from the file's text; lines end in CR LF or LF.
    bool readText(const QString& text);
    void ResetSyntax();

    QStringList Keywords;
    QStringList Operators;
    QStringList ScopeWords; // read, but colour nothing
    QStringList FuncSubs;
    // The same entries in the letter case the file writes them: C has case,
    // and the highlighter matches words as the editor's C mode does.
    QStringList KeywordsAsWritten;
    QStringList OperatorsAsWritten;
    QStringList FuncSubsAsWritten;
    QVector<LineCommentStart> LineCommentStarts;
    QString BlockCommentStart;
    QString BlockCommentEnd;
    QString StringDelim;
    QString BlockMarker;

private:
    bool readLine(const QString& line, const QString& raw, const QString& section);
};

} // namespace highlight
