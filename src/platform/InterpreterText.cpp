#include "platform/InterpreterText.h"

#include <QStringList>

namespace interpreter_text {

namespace {

struct Entry {
    Message message;
    bool failure;
    // The lines, with "%1" where the name goes.
    QStringList lines;
};

const Entry* entries() {
    static const Entry table[kMessageCount] = {
        {Message::PathNotFound, true, {"The system cannot find the path specified."}},
        {Message::DirectoryNameInvalid, true, {"The directory name is invalid."}},
        {Message::AccessDenied, true, {"Access is denied."}},
        {Message::SyntaxIncorrect, true, {"The syntax of the command is incorrect."}},
        {Message::NoLabel, true, {"No batch label specified to GOTO command."}},
        {Message::CannotExecute, true, {"The system cannot execute the specified program."}},
        {Message::EchoIsOn, false, {"ECHO is on."}},
        {Message::EchoIsOff, false, {"ECHO is off."}},
        {Message::AlreadyExists, false, {"A subdirectory or file %1 already exists."}},
        {Message::LabelNotFound, true, {"The system cannot find the batch label specified - %1"}},
        {Message::NotRecognized,
         true,
         {"'%1' is not recognized as an internal or external command,",
          "operable program or batch file."}},
    };
    return table;
}

const Entry& entry(Message message) {
    return entries()[int(message)];
}

// A line matches a pattern line when it has the text before "%1" at its start
// and the text after it at its end; a name may be empty.
bool matches(const QString& line, const QString& pattern) {
    const qsizetype hole = pattern.indexOf(QLatin1String("%1"));
    if (hole < 0)
        return line == pattern;
    const QStringView before = QStringView(pattern).left(hole);
    const QStringView after = QStringView(pattern).mid(hole + 2);
    return line.size() >= before.size() + after.size() && line.startsWith(before) &&
           line.endsWith(after);
}

} // namespace

QString text(Message message, const QString& name) {
    QString joined = entry(message).lines.join(QLatin1String("\r\n"));
    // Not arg(): a name holding "%1" must come out as written.
    const qsizetype hole = joined.indexOf(QLatin1String("%1"));
    if (hole >= 0)
        joined.replace(hole, 2, name);
    return joined;
}

bool isFailure(Message message) {
    return entry(message).failure;
}

int lineCount(Message message) {
    return int(entry(message).lines.size());
}

QString commandEcho(const QString& shownFolder, const QString& command) {
    return QStringLiteral("\r\n") + shownFolder + QLatin1Char('>') + command;
}

std::optional<RecognisedLine> recognise(const QString& line) {
    if (line.isEmpty())
        return std::nullopt;
    for (int m = 0; m < kMessageCount; ++m) {
        const Entry& e = entries()[m];
        for (int i = 0; i < e.lines.size(); ++i)
            if (matches(line, e.lines[i]))
                return RecognisedLine{e.message, i};
    }
    return std::nullopt;
}

} // namespace interpreter_text
