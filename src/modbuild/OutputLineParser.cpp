/*
 * Recognises a message by trying four patterns in turn, from the most specific to the loosest. The
 * first one that matches decides, even when its path or line number is then rejected, so a line is
 * not offered to a later pattern. The order matters: an "In file included from x.c:3:" line also
 * fits the colon pattern, which would take the whole phrase as the path.
 */
#include "modbuild/OutputLineParser.h"

#include <QRegularExpression>

namespace modbuild {

namespace {

bool startsWithWord(const QString& message, const char* word) {
    return message.startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

// Anything that does not begin with one of the two words counts as an error, an empty message
// included.
bool isErrorMessage(const QString& message) {
    return !startsWithWord(message, "warning") && !startsWithWord(message, "note");
}

std::optional<MessageLocation> located(const QRegularExpressionMatch& match, bool isError) {
    if (!match.hasMatch())
        return std::nullopt;
    MessageLocation location;
    location.path = match.captured(QStringLiteral("path"));
    location.line = match.captured(QStringLiteral("line")).toInt();
    location.column = match.captured(QStringLiteral("column")).toInt();
    location.isError = isError;
    if (location.path.trimmed().isEmpty() || location.line <= 0)
        return std::nullopt;
    return location;
}

} // namespace

std::optional<MessageLocation> parseMessageLocation(const QString& line) {
    // The numbers are bounded so that no digit string overflows an int.
    static const QRegularExpression cpp(
        QStringLiteral(R"(^cpp: (?<path>.+?):(?<line>\d{1,9}) (?<message>.*)$)"));
    static const QRegularExpression includedFrom(QStringLiteral(
        R"(^(?:In file included from|\s+from) (?<path>.+?):(?<line>\d{1,9})(?::(?<column>\d{1,9}))?[:,]$)"));
    // The path is matched lazily but must be followed by a colon and digits, so the drive colon in
    // "C:\x.c:12: text" stays in the path and 12 is the line.
    static const QRegularExpression colons(QStringLiteral(
        R"(^(?<path>.+?):(?<line>\d{1,9}):(?:(?<column>\d{1,9}):)?(?:\s+(?<message>.*))?$)"));
    static const QRegularExpression assembler(
        QStringLiteral(R"(^(?<path>[^\s>]+?):(?<line>\d{1,9}) (?<message>\S.*)$)"));

    QRegularExpressionMatch match = cpp.match(line);
    if (match.hasMatch())
        return located(match, isErrorMessage(match.captured(QStringLiteral("message"))));
    match = includedFrom.match(line);
    if (match.hasMatch())
        return located(match, false);
    match = colons.match(line);
    if (match.hasMatch()) {
        std::optional<MessageLocation> location =
            located(match, isErrorMessage(match.captured(QStringLiteral("message"))));
        // lcc names the file it was given first when the fault lies in a
        // file that one included.
        if (location) {
            // With "a.c: b.h:12: text" the path is first captured as "a.c: b.h"; the cut at 3
            // leaves "b.h". A drive colon has no blank after it and is not cut.
            const qsizetype cut = location->path.lastIndexOf(QLatin1String(": "));
            if (cut >= 0)
                location->path = location->path.mid(cut + 2);
        }
        return location;
    }
    match = assembler.match(line);
    return located(match, isErrorMessage(match.captured(QStringLiteral("message"))));
}

} // namespace modbuild
