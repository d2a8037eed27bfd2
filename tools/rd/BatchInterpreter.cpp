#include "BatchInterpreter.h"

#include "ArgumentSplit.h"
#include "BatchFile.h"
#include "FolderCommands.h"
#include "LocalPath.h"
#include "OutputSink.h"
#include "ProgramLookup.h"
#include "ToolRunner.h"
#include "platform/CommandLine.h"
#include "platform/InterpreterText.h"

#include <QFileInfo>

namespace rd {

using interpreter_text::Message;

namespace {

// cmd ends a command word at a blank and also at these, so "echo.", "cd.."
// and "cd\" work.
bool endsCommandWord(QChar c) {
    return isBlank(c) || c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('\\') ||
           c == QLatin1Char(':');
}

bool isWord(const QString& text, const char* word) {
    return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isDriveSwitch(const QString& command) {
    const QString text = command.trimmed();
    return text.size() == 2 && hasDriveLetter(text);
}

// The name of a label line (":name ..."), or an empty text.
QString labelOf(const QString& line) {
    const QStringView text = trimmedLeft(line);
    if (!text.startsWith(QLatin1Char(':')))
        return {};
    const QStringView name = text.mid(1);
    qsizetype end = 0;
    while (end < name.size() && !isBlank(name[end]))
        ++end;
    return name.left(end).toString();
}

int numberOr(const QString& text, int fallback) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : fallback;
}

// cmd's level after a syntax error, which also ends the batch.
constexpr int kSyntaxErrorLevel = 255;
constexpr int kNotRecognizedLevel = 9009;

} // namespace

BatchInterpreter::BatchInterpreter(OutputSink& out, const QString& startFolder,
                                   const QProcessEnvironment& environment)
    : out_(out), folder_(startFolder), environment_(environment),
      searchFolders_(searchFoldersFromPath(environment.value(QStringLiteral("PATH")))) {}

int BatchInterpreter::run(const QStringList& lines) {
    lines_ = lines;
    next_ = 0;
    ended_ = false;
    while (!ended_ && next_ < lines_.size())
        runLine(lines_[next_++]);
    return errorLevel_;
}

BatchInterpreter::Builtin BatchInterpreter::findBuiltin(const QString& word) {
    static const struct {
        const char* name;
        Builtin run;
    } builtins[] = {
        {"cd", &BatchInterpreter::cd},     {"chdir", &BatchInterpreter::cd},
        {"md", &BatchInterpreter::mkdir},  {"mkdir", &BatchInterpreter::mkdir},
        {"echo", &BatchInterpreter::echo}, {"rem", &BatchInterpreter::rem},
        {"goto", &BatchInterpreter::goTo}, {"if", &BatchInterpreter::ifCommand},
        {"exit", &BatchInterpreter::exit},
    };
    for (const auto& builtin : builtins)
        if (isWord(word, builtin.name))
            return builtin.run;
    return nullptr;
}

void BatchInterpreter::runLine(const QString& line) {
    QStringView text = trimmedLeft(line);
    if (text.startsWith(QLatin1Char(':')))
        return; // labels and "::" comments are never echoed
    bool quiet = false;
    while (!text.isEmpty() && (text[0] == QLatin1Char('@') || isBlank(text[0]))) {
        quiet = quiet || text[0] == QLatin1Char('@');
        text = text.mid(1);
    }
    if (text.isEmpty())
        return;
    const QString command = text.toString();
    if (echo_ && !quiet)
        echoCommand(command);
    execute(command);
}

// cmd's layout with echo on: an empty line, then the prompt (the current
// folder and ">") followed by the command as written, then whatever the
// command prints. Nothing follows the last command.
void BatchInterpreter::echoCommand(const QString& command) {
    out_.writeLine(interpreter_text::commandEcho(displayFolder(folder_), command));
}

void BatchInterpreter::execute(const QString& command) {
    if (isDriveSwitch(command))
        return; // "cd" switches the drive along with the folder
    qsizetype wordEnd = 0;
    while (wordEnd < command.size() && command[wordEnd].isLetter())
        ++wordEnd;
    if (wordEnd == command.size() || endsCommandWord(command[wordEnd])) {
        if (const Builtin builtin = findBuiltin(command.left(wordEnd))) {
            (this->*builtin)(command.mid(wordEnd));
            return;
        }
    }
    runProgram(command);
}

void BatchInterpreter::runProgram(const QString& command) {
    QStringList words = platform::splitCommandLine(command);
    const QString name = words.isEmpty() ? QString() : words.takeFirst();
    const QString program = findProgram(name, folder_, searchFolders_);
    if (program.isEmpty()) {
        out_.writeLine(interpreter_text::text(Message::NotRecognized, name));
        errorLevel_ = kNotRecognizedLevel;
        return;
    }
    const std::optional<int> level = runTool(program, words, folder_, environment_, out_);
    if (!level) {
        out_.writeLine(interpreter_text::text(Message::CannotExecute));
        errorLevel_ = 1;
        return;
    }
    errorLevel_ = *level;
}

void BatchInterpreter::endWithError(const QString& message, int errorLevel) {
    out_.writeLine(message);
    errorLevel_ = errorLevel;
    ended_ = true;
}

void BatchInterpreter::cd(const QString& rest) {
    if (!changeFolder(folder_, rest, out_))
        errorLevel_ = 1;
}

void BatchInterpreter::mkdir(const QString& rest) {
    if (!makeFolders(folder_, rest, out_))
        errorLevel_ = 1;
}

// "echo text" prints the text after the one blank that ends the word, further
// blanks kept; "echo." (or ":", "/", "\") prints what follows it, even "on"
// or nothing; "echo on" and "echo off" switch echoing; a bare "echo" tells
// the state.
void BatchInterpreter::echo(const QString& rest) {
    if (!rest.isEmpty() && !isBlank(rest[0])) {
        out_.writeLine(rest.mid(1));
        return;
    }
    const QString text = rest.mid(1);
    const QString word = text.trimmed();
    if (word.isEmpty())
        out_.writeLine(interpreter_text::text(echo_ ? Message::EchoIsOn : Message::EchoIsOff));
    else if (isWord(word, "on"))
        echo_ = true;
    else if (isWord(word, "off"))
        echo_ = false;
    else
        out_.writeLine(text);
}

void BatchInterpreter::rem(const QString&) {}

// Looks from the line after the goto to the end, then from the top, as cmd
// does; a missing label ends the batch. ":eof" is the end of the batch.
void BatchInterpreter::goTo(const QString& rest) {
    QString label = takeArgument(rest, nullptr);
    if (isWord(label, ":eof")) {
        ended_ = true;
        return;
    }
    if (label.startsWith(QLatin1Char(':')))
        label.remove(0, 1);
    if (label.isEmpty()) {
        endWithError(interpreter_text::text(Message::NoLabel), 1);
        return;
    }
    for (qsizetype step = 0; step < lines_.size(); ++step) {
        const qsizetype line = (next_ + step) % lines_.size();
        if (labelOf(lines_[line]).compare(label, Qt::CaseInsensitive) == 0) {
            next_ = line + 1;
            return;
        }
    }
    endWithError(interpreter_text::text(Message::LabelNotFound, label), 1);
}

void BatchInterpreter::ifCommand(const QString& rest) {
    QStringView text = rest;
    QString word = takeArgument(text, &text);
    if (isWord(word, "/i"))
        word = takeArgument(text, &text);
    const bool negate = isWord(word, "not");
    if (negate)
        word = takeArgument(text, &text);
    bool holds = false;
    bool wellFormed = false;
    if (isWord(word, "errorlevel")) {
        bool isNumber = false;
        const int level = takeArgument(text, &text).toInt(&isNumber);
        wellFormed = isNumber;
        holds = errorLevel_ >= level;
    } else if (isWord(word, "exist")) {
        const QString path = takeArgument(text, &text);
        wellFormed = !path.isEmpty();
        holds = wellFormed && QFileInfo::exists(resolvePath(folder_, path));
    }
    if (!wellFormed || text.isEmpty()) {
        endWithError(interpreter_text::text(Message::SyntaxIncorrect), kSyntaxErrorLevel);
        return;
    }
    if (holds != negate)
        execute(text.toString());
}

void BatchInterpreter::exit(const QString& rest) {
    QStringView text = rest;
    QString word = takeArgument(text, &text);
    if (isWord(word, "/b"))
        word = takeArgument(text, &text);
    if (!word.isEmpty())
        errorLevel_ = numberOr(word, 0);
    ended_ = true;
}

int runBatchFile(const QString& path, OutputSink& out, const QString& startFolder,
                 const QProcessEnvironment& environment) {
    QStringList lines;
    if (!readBatchFile(path, &lines)) {
        out.writeLine(interpreter_text::text(Message::NotRecognized, path));
        return kNotRecognizedLevel;
    }
    return BatchInterpreter(out, startFolder, environment).run(lines);
}

int exitCodeFor(int errorLevel) {
    return errorLevel >= 0 && errorLevel <= 255 ? errorLevel : 255;
}

} // namespace rd
