#pragma once

#include <QString>
#include <optional>

// What the batch interpreter of rd prints besides the tools' own output: the
// echo of each command and the Windows command interpreter's messages, word
// for word, so the output pane reads as it does on Windows. rd prints them;
// the build output recognises them from the same texts.
namespace interpreter_text {

enum class Message {
    PathNotFound,
    DirectoryNameInvalid,
    AccessDenied,
    SyntaxIncorrect,
    NoLabel,
    CannotExecute,
    EchoIsOn,
    EchoIsOff,
    AlreadyExists, // names the folder or file
    LabelNotFound, // names the label
    NotRecognized, // names the program; two lines
};
inline constexpr int kMessageCount = int(Message::NotRecognized) + 1;

// The message's text, with the name it gives filled in; lines end in CR LF
// between them, none after the last.
QString text(Message message, const QString& name = QString());
// Whether the message tells that a command failed ("A subdirectory or file vm
// already exists." and the echo state do not).
bool isFailure(Message message);
// How many lines the message takes.
int lineCount(Message message);

// The echo of a command: an empty line, then the prompt (the folder as shown
// and ">") with the command as written.
QString commandEcho(const QString& shownFolder, const QString& command);

// A line of output that is a line of one of the messages.
struct RecognisedLine {
    Message message;
    int line = 0; // which of the message's lines, from 0
};
std::optional<RecognisedLine> recognise(const QString& line);

} // namespace interpreter_text
