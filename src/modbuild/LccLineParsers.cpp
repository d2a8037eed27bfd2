/*
 * Reads the output of q3cpp and of lcc, with one parser for each, and gives lines a severity and,
 * where a file on disk is named, a link to it. Neither parser keeps state, so each line is judged
 * alone. They differ in what they accept: the "cpp: " prefix is enough to claim a line, while
 * lcc's located messages have no such mark and count only when their file exists.
 */
#include "modbuild/MessagePaths.h"
#include "modbuild/ToolLineParsers.h"

#include <QRegularExpression>

namespace modbuild {

namespace {

// These tools print no column, so it is stored as 0.
OutputLink linkTo(const QString& file, int line, qsizetype start, qsizetype length) {
    return OutputLink{file, line, 0, start, length};
}

// q3cpp marks no warning as such; these are the messages it goes on after.
bool isCppWarning(const QString& message) {
    static const char* const warnings[] = {
        "Unknown preprocessor control",
        "Syntax error in #endif",
        "#warning directive:",
        "#line specifies number out of range",
        "Syntax error in #if/#endif",
        "Wide char constant value undefined",
        "Multibyte character constant undefined",
        "Character constant taken as not signed",
        "Lexical botch in cpp",
        "No newline at end of file",
        "EOF inside comment",
        "Bad token",
    };
    for (const char* warning : warnings) {
        // A match must begin the message or follow a space, so the text is not found inside a
        // longer word. In "b.h:3 Bad token" it is found at 6, after the space that ends the place.
        const qsizetype at = message.indexOf(QLatin1String(warning));
        // The message follows the places of the files that include one another.
        if (at == 0 || (at > 0 && message[at - 1] == ' '))
            return true;
    }
    return false;
}

class CppLineParser : public LineParser {
public:
    LineReading read(const OutputLine& line) override {
        if (!line.text.startsWith(QLatin1String("cpp: ")))
            return {};
        // The numbers are bounded so that no digit string overflows an int.
        static const QRegularExpression located(
            QStringLiteral(R"(^cpp: (?<path>.+?):(?<line>\d{1,9}) (?<message>.*)$)"));
        const QRegularExpressionMatch match = located.match(line.text);
        // Without a place the text after the five characters of "cpp: " is judged instead, so such
        // messages can be warnings too.
        const LineSeverity severity =
            isCppWarning(match.hasMatch() ? match.captured(u"message") : line.text.mid(5))
                ? LineSeverity::Warning
                : LineSeverity::Error;
        if (!match.hasMatch())
            return LineReading::handled(severity);
        const QString file = existingMessageFile(match.captured(u"path"), line.folder);
        const int number = match.captured(u"line").toInt();
        // The severity stands even when the file cannot be found; only the link is dropped.
        if (file.isEmpty() || number <= 0)
            return LineReading::handled(severity);
        return LineReading::handled(
            severity, {linkTo(file, number, match.capturedStart(u"path"),
                              match.capturedEnd(u"line") - match.capturedStart(u"path"))});
    }
};

class LccLineParser : public LineParser {
public:
    LineReading read(const OutputLine& line) override {
        // Tried first, because the located pattern could take the driver's own name for that of an
        // including file.
        if (const std::optional<LineReading> driver = driverMessage(line.text))
            return *driver;
        if (!hasColonDigit(line.text))
            return {};
        static const QRegularExpression located(
            QStringLiteral(R"(^(?<path>.+?):(?<line>\d{1,9}): (?<message>.*)$)"));
        const QRegularExpressionMatch match = located.match(line.text);
        if (!match.hasMatch())
            return {};
        QString printed = match.captured(u"path");
        qsizetype start = match.capturedStart(u"path");
        // A fault in an included file comes after the name of the file given.
        const qsizetype cut = printed.lastIndexOf(QLatin1String(": "));
        // For "a.c: b.h:7: syntax error" the path is captured as "a.c: b.h" and cut is 3. printed
        // becomes "b.h" and start 5, so the link covers "b.h:7" and not the file given to the
        // compiler.
        if (cut >= 0) {
            printed = printed.mid(cut + 2);
            start += cut + 2;
        }
        const QString file = existingMessageFile(printed, line.folder);
        const int number = match.captured(u"line").toInt();
        // Other text can have the same shape as a located message, so a line whose file does not
        // exist is left unclaimed instead of being counted as an error.
        if (file.isEmpty() || number <= 0)
            return {};
        const bool warning = match.capturedView(u"message").startsWith(QLatin1String("warning: "));
        return LineReading::handled(
            warning ? LineSeverity::Warning : LineSeverity::Error,
            {linkTo(file, number, start, match.capturedEnd(u"line") - start)});
    }

private:
    // "q3lcc: can't find `x.c'", "lcc: fatal error in ...", "q3lcc: -x ignored".
    static std::optional<LineReading> driverMessage(const QString& text) {
        // A cheap test of the ending before the pattern is run. Without a ": " the index is -1 and
        // left returns the whole line, which the pattern then refuses because it needs that
        // separator.
        const QStringView prefix = QStringView(text).left(text.indexOf(QLatin1String(": ")));
        if (!prefix.endsWith(QLatin1String("lcc"), Qt::CaseInsensitive) &&
            !prefix.endsWith(QLatin1String("lcc.exe"), Qt::CaseInsensitive))
            return std::nullopt;
        // The name must be whole, after a path or at the start: "mylcc: x" passes the test above
        // but fails here.
        static const QRegularExpression driver(
            QStringLiteral(R"(^(?:.*[/\\])?(?:q3)?lcc(?:\.exe)?: )"),
            QRegularExpression::CaseInsensitiveOption);
        if (!driver.match(text).hasMatch())
            return std::nullopt;
        // The driver goes on after an option it ignores, so that line alone is a warning; its
        // other messages are errors.
        return LineReading::handled(text.endsWith(QLatin1String(" ignored")) ? LineSeverity::Warning
                                                                             : LineSeverity::Error);
    }
};

} // namespace

std::unique_ptr<LineParser> makeCppLineParser() {
    return std::make_unique<CppLineParser>();
}

std::unique_ptr<LineParser> makeLccLineParser() {
    return std::make_unique<LccLineParser>();
}

} // namespace modbuild
