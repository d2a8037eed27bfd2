/*
 * Reads gcc's output line by line and turns it into severities and links to source places. Each
 * line is tried as an excerpt, then as a message with a place, then as an include trail, and last
 * as a message of a tool without a source line. The only state is whether the line before belonged
 * to a message, so one parser must be given the lines of one output in order.
 */
#include "modbuild/MessagePaths.h"
#include "modbuild/ToolLineParsers.h"

#include <QRegularExpression>

namespace modbuild {

namespace {

// "error" and "fatal error" both end at the last return; the callers' patterns let no other kind
// through.
LineSeverity severityOf(QStringView kind) {
    if (kind == QLatin1String("warning"))
        return LineSeverity::Warning;
    if (kind == QLatin1String("note"))
        return LineSeverity::Note;
    return LineSeverity::Error;
}

// The source excerpt and caret lines gcc prints under a message:
// "    2 | int f(...", "      |    ^~~".
bool isExcerpt(const QString& line) {
    // The digits are optional because caret lines carry no line number.
    static const QRegularExpression excerpt(QStringLiteral(R"(^ +\d* \|)"));
    return line.startsWith(' ') && excerpt.match(line).hasMatch();
}

class GccLineParser : public LineParser {
public:
    LineReading read(const OutputLine& line) override {
        const QString& text = line.text;
        // The flag is taken and cleared before anything else, so an excerpt counts only directly
        // after a message or another excerpt. An unrelated line between them ends the run, and
        // text that merely looks like an excerpt is not swallowed.
        const bool afterMessage = messageSeen;
        messageSeen = false;
        if (afterMessage && isExcerpt(text)) {
            messageSeen = true;
            return LineReading::inProgress(LineSeverity::None);
        }
        if (std::optional<LineReading> reading = located(line))
            return *reading;
        if (std::optional<LineReading> reading = includedFrom(line))
            return *reading;
        return toolMessage(text);
    }

private:
    std::optional<LineReading> located(const OutputLine& line) {
        if (!hasColonDigit(line.text))
            return std::nullopt;
        static const QRegularExpression message(QStringLiteral(
            R"(^(?<path>.+?):(?<line>\d{1,9}):(?:(?<column>\d{1,9}):)? (?<kind>fatal error|error|warning|note): )"));
        const QRegularExpressionMatch match = message.match(line.text);
        if (!match.hasMatch())
            return std::nullopt;
        const QString file = existingMessageFile(match.captured(u"path"), line.folder);
        const int number = match.captured(u"line").toInt();
        messageSeen = true;
        const LineSeverity severity = severityOf(match.capturedView(u"kind"));
        // The kind is spelled out: a message, even when its file is not found.
        if (file.isEmpty() || number <= 0)
            return LineReading::inProgress(severity);
        // The link runs from the path to the last number printed: in "a.c:12:5: error: x" it
        // starts at 0 and is 8 long, covering "a.c:12:5". Without a column it ends after the line
        // number, and the column is stored as 0.
        const qsizetype start = match.capturedStart(u"path");
        const qsizetype end = match.hasCaptured(u"column") ? match.capturedEnd(u"column")
                                                           : match.capturedEnd(u"line");
        return LineReading::inProgress(
            severity, {{file, number, match.captured(u"column").toInt(), start, end - start}});
    }

    // "In file included from a.c:1:", "                 from b.h:3,"
    std::optional<LineReading> includedFrom(const OutputLine& line) {
        // Plain prefix tests spare other lines the pattern; the two spaces stand for the indented
        // "from" lines.
        if (!line.text.startsWith(QLatin1String("In file included from ")) &&
            !line.text.startsWith(QLatin1String("  ")))
            return std::nullopt;
        static const QRegularExpression included(QStringLiteral(
            R"(^(?:In file included from|\s+from) (?<path>.+?):(?<line>\d{1,9})(?::(?<column>\d{1,9}))?[:,]$)"));
        const QRegularExpressionMatch match = included.match(line.text);
        if (!match.hasMatch())
            return std::nullopt;
        // Unlike a located message, a trail line whose file is not found is given up here and goes
        // on to toolMessage.
        const QString file = existingMessageFile(match.captured(u"path"), line.folder);
        if (file.isEmpty())
            return std::nullopt;
        const qsizetype start = match.capturedStart(u"path");
        return LineReading::handled(LineSeverity::Note, {{file, match.captured(u"line").toInt(),
                                                          match.captured(u"column").toInt(), start,
                                                          match.capturedEnd(u"line") - start}});
    }

    // "cc1: fatal error: x.c: No such file or directory", "collect2: error: ld
    // returned 1 exit status", "/usr/bin/ld: ... undefined reference to `f'",
    // "a.c:(.text+0xa): undefined reference to `f'", "compilation terminated."
    static LineReading toolMessage(const QString& text) {
        // Three shapes: a tool name and a kind, a name followed somewhere by "undefined reference
        // to ", and a name with a section offset such as "a.c:(.text+0xa): ". Only the first
        // captures a kind; the other two are linker faults and count as errors.
        static const QRegularExpression tool(QStringLiteral(
            R"(^[^\s:]+: (?:(?<kind>fatal error|error|warning): |.*\bundefined reference to )|^[^\s:]+:\(\.[^)]*\): )"));
        if (text == QLatin1String("compilation terminated."))
            return LineReading::handled(LineSeverity::None);
        const QRegularExpressionMatch match = tool.match(text);
        if (!match.hasMatch())
            return {};
        return LineReading::handled(match.hasCaptured(u"kind")
                                        ? severityOf(match.capturedView(u"kind"))
                                        : LineSeverity::Error);
    }

    bool messageSeen = false;
};

} // namespace

std::unique_ptr<LineParser> makeGccLineParser() {
    return std::make_unique<GccLineParser>();
}

} // namespace modbuild
