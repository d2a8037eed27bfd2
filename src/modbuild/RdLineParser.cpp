#include "modbuild/MessagePaths.h"
#include "modbuild/ToolLineParsers.h"
#include "platform/InterpreterText.h"

#include <QDir>
#include <QFileInfo>

namespace modbuild {

namespace {

class RdLineParser : public LineParser {
public:
    LineReading read(const OutputLine& line) override {
        if (std::optional<StepStart> step = promptOf(line.text)) {
            LineReading reading = LineReading::handled(LineSeverity::None);
            reading.step = std::move(step);
            return reading;
        }
        if (const auto message = interpreter_text::recognise(line.text))
            return LineReading::handled(interpreter_text::isFailure(message->message)
                                            ? LineSeverity::Error
                                            : LineSeverity::None);
        return {};
    }

private:
    // "folder>command" with an existing folder. A folder holding ">" is found
    // too: the first cut that names a folder wins. Echoes in a row mostly
    // name the same folder, which is then not looked up again.
    std::optional<StepStart> promptOf(const QString& text) {
        if (!isAbsolutePath(text) || !text.contains('>'))
            return std::nullopt;
        if (!lastShown.isEmpty() && text.size() > lastShown.size() && text.startsWith(lastShown) &&
            text[lastShown.size()] == '>')
            return StepStart{lastFolder, text.mid(lastShown.size() + 1)};
        for (qsizetype at = text.indexOf('>'); at > 0; at = text.indexOf('>', at + 1)) {
            const QString shown = text.left(at);
            if (QFileInfo(shown).isDir()) {
                lastShown = shown;
                lastFolder = QDir::fromNativeSeparators(shown);
                return StepStart{lastFolder, text.mid(at + 1)};
            }
        }
        return std::nullopt;
    }

    QString lastShown;
    QString lastFolder;
};

} // namespace

std::unique_ptr<LineParser> makeRdLineParser() {
    return std::make_unique<RdLineParser>();
}

} // namespace modbuild
