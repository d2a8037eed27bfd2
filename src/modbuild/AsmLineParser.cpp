#include "modbuild/AsmLineInfo.h"
#include "modbuild/MessagePaths.h"
#include "modbuild/ToolLineParsers.h"

#include <QHash>
#include <QRegularExpression>

namespace modbuild {

namespace {

bool isBanner(const QString& line) {
    const QString text = line.trimmed();
    return text.startsWith('*') && text.endsWith('*') && text.contains(QLatin1String(" ERROR "));
}

class AsmLineParser : public LineParser {
public:
    LineReading read(const OutputLine& line) override {
        const bool afterBanner = bannerSeen;
        bannerSeen = false;
        if (isBanner(line.text)) {
            bannerSeen = true;
            return LineReading::inProgress(LineSeverity::Error);
        }
        // The banner's message ("Error opening x.asm: ..."), when asked first.
        if (afterBanner && !line.text.isEmpty())
            return LineReading::handled(LineSeverity::Error);
        if (!hasColonDigit(line.text))
            return {};
        static const QRegularExpression located(
            QStringLiteral(R"(^(?<path>[^\s>]+?):(?<line>\d{1,9}) (?<message>\S.*)$)"));
        const QRegularExpressionMatch match = located.match(line.text);
        if (!match.hasMatch())
            return {};
        const QString asmFile =
            existingMessageFile(match.captured(u"path"), line.folder, {QStringLiteral(".asm")});
        const int asmLine = match.captured(u"line").toInt();
        if (asmFile.isEmpty() || asmLine <= 0)
            return {};
        const qsizetype start = match.capturedStart(u"path");
        const qsizetype length = match.capturedEnd(u"line") - start;
        QVector<OutputLink> links;
        auto info = lineInfo.find(asmFile);
        if (info == lineInfo.end())
            info = lineInfo.insert(asmFile, readAsmLineInfo(asmFile));
        const AsmLineInfo::Place source = info->sourceOf(asmLine);
        if (!source.path.isEmpty())
            links.append({source.path, source.line, 0, start, length});
        links.append({asmFile, asmLine, 0, start, length});
        return LineReading::handled(LineSeverity::Error, links);
    }

private:
    bool bannerSeen = false;
    // Read once per build: its errors name few files, each often.
    QHash<QString, AsmLineInfo> lineInfo;
};

} // namespace

std::unique_ptr<LineParser> makeAsmLineParser() {
    return std::make_unique<AsmLineParser>();
}

} // namespace modbuild
