/*
 * Turns a line printed by windres, rc or lrc into a severity and, where it names an existing file
 * and a line number, a link to that place. A plain text check comes first, so the regular
 * expression runs only on lines whose first ": " follows a tool's name.
 */
#include "modbuild/MessagePaths.h"
#include "modbuild/ToolLineParsers.h"

#include <QRegularExpression>

namespace modbuild {

namespace {

class ResourceCompilerLineParser : public LineParser {
public:
    LineReading read(const OutputLine& line) override {
        const QString& text = line.text;
        const qsizetype colon = text.indexOf(QLatin1String(": "));
        // The shortest name, rc, has two characters, so a colon before index 2 cannot follow one.
        // lrc passes as well, because it ends in rc.
        if (colon < 2 || !endsLikeTheTool(QStringView(text).left(colon)))
            return {};
        static const QRegularExpression message(
            QStringLiteral(
                R"(^(?:.*[/\\])?(?:(?:[\w.-]+-)?windres|l?rc)(?:\.exe)?: (?:(?<path>.+?):(?<line>\d{1,9}): )?(?<message>.*)$)"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = message.match(text);
        if (!match.hasMatch())
            return {};
        const LineSeverity severity =
            match.capturedView(u"message").startsWith(QLatin1String("warning"))
                ? LineSeverity::Warning
                : LineSeverity::Error;
        if (!match.hasCaptured(u"path"))
            return LineReading::handled(severity);
        const QString file = existingMessageFile(match.captured(u"path"), line.folder);
        // The pattern takes at most nine digits, which fit an int.
        const int number = match.captured(u"line").toInt();
        if (file.isEmpty() || number <= 0)
            return LineReading::handled(severity);
        const qsizetype start = match.capturedStart(u"path");
        // The link covers path and number: in "windres: a.rc:12: bad" it starts at 9 and is 16 - 9
        // = 7 long, "a.rc:12".
        return LineReading::handled(severity,
                                    {{file, number, 0, start, match.capturedEnd(u"line") - start}});
    }

private:
    static bool endsLikeTheTool(QStringView name) {
        for (const char* tool : {"windres", "windres.exe", "rc", "rc.exe"})
            if (name.endsWith(QLatin1String(tool), Qt::CaseInsensitive))
                return true;
        return false;
    }
};

} // namespace

std::unique_ptr<LineParser> makeResourceCompilerLineParser() {
    return std::make_unique<ResourceCompilerLineParser>();
}

} // namespace modbuild
