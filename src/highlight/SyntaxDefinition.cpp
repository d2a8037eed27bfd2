#include "highlight/SyntaxDefinition.h"

#include "platform/RegularFile.h"
#include "platform/TextFile.h"

namespace highlight {

namespace {

bool isHeader(const QString& line) {
    return line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'));
}

// Blanks only: a tab is part of an entry.
QString trimmedBlanks(const QString& s) {
    int first = 0;
    int last = int(s.size());
    while (first < last && s[first] == QLatin1Char(' '))
        ++first;
    while (last > first && s[last - 1] == QLatin1Char(' '))
        --last;
    return s.mid(first, last - first);
}

bool append(QStringList& list, QStringList& asWritten, const QString& entry,
            const QString& written) {
    if (list.size() >= SyntaxDefinition::kMaxEntries)
        return false;
    list.append(entry);
    asWritten.append(written);
    return true;
}

} // namespace

void SyntaxDefinition::ResetSyntax() {
    *this = SyntaxDefinition();
}

bool SyntaxDefinition::LoadSyntaxFile(const QString& path) {
    ResetSyntax();
    QString text;
    if (platform::reportOddFile(path, QStringLiteral("syntax definition file")) ||
        !platform::readSystemTextFile(path, &text))
        return false;
    return readText(text);
}

bool SyntaxDefinition::readText(const QString& text) {
    QString section;
    for (const QString& raw : platform::splitLines(text)) {
        const QString line = raw.toLower();
        if (isHeader(line)) {
            section = line;
            continue;
        }
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || section.isEmpty())
            continue;
        if (!readLine(line, raw, section))
            return false;
    }
    return true;
}

// One entry line of a section; false when its list is full.
bool SyntaxDefinition::readLine(const QString& line, const QString& raw, const QString& section) {
    if (section == QLatin1String("[keywords]"))
        return append(Keywords, KeywordsAsWritten, trimmedBlanks(line), trimmedBlanks(raw));
    if (section == QLatin1String("[operators]"))
        return append(Operators, OperatorsAsWritten, trimmedBlanks(line), trimmedBlanks(raw));
    if (section == QLatin1String("[scope]")) {
        QStringList unused;
        return append(ScopeWords, unused, trimmedBlanks(line), QString());
    }
    if (section == QLatin1String("[func subs]"))
        return append(FuncSubs, FuncSubsAsWritten, trimmedBlanks(line), trimmedBlanks(raw));
    if (section == QLatin1String("[comments]")) {
        const int equals = int(line.indexOf(QLatin1Char('=')));
        if (equals < 0)
            return true;
        // Blanks around the "=" belong to the name and the delimiter.
        const QString name = line.left(equals);
        const QString delimiter = line.mid(equals + 1);
        if (name == QLatin1String("singleline")) {
            if (LineCommentStarts.size() >= kMaxEntries)
                return false;
            LineCommentStarts.append({delimiter, true});
        } else if (name == QLatin1String("multilinestart")) {
            BlockCommentStart = delimiter;
        } else if (name == QLatin1String("multilineend")) {
            BlockCommentEnd = delimiter;
        }
        return true;
    }
    if (section == QLatin1String("[string delim]")) {
        if (!trimmedBlanks(line).isEmpty())
            StringDelim = line;
        return true;
    }
    if (section == QLatin1String("[block]")) {
        const QString marker = trimmedBlanks(line);
        if (!marker.isEmpty())
            BlockMarker = marker;
    }
    return true;
}

} // namespace highlight
