#pragma once

#include <QString>

// The Windows command interpreter's own messages, word for word, so that the
// output pane reads as it does on Windows.
namespace rd::messages {

inline const QString pathNotFound = QStringLiteral("The system cannot find the path specified.");
inline const QString directoryNameInvalid = QStringLiteral("The directory name is invalid.");
inline const QString accessDenied = QStringLiteral("Access is denied.");
inline const QString syntaxIncorrect = QStringLiteral("The syntax of the command is incorrect.");
inline const QString noLabel = QStringLiteral("No batch label specified to GOTO command.");
inline const QString cannotExecute =
    QStringLiteral("The system cannot execute the specified program.");
inline const QString echoIsOn = QStringLiteral("ECHO is on.");
inline const QString echoIsOff = QStringLiteral("ECHO is off.");

inline QString alreadyExists(const QString& name) {
    return QStringLiteral("A subdirectory or file %1 already exists.").arg(name);
}
inline QString labelNotFound(const QString& label) {
    return QStringLiteral("The system cannot find the batch label specified - ") + label;
}
inline QString notRecognized(const QString& name) {
    return QStringLiteral("'%1' is not recognized as an internal or external command,\r\n"
                          "operable program or batch file.")
        .arg(name);
}

} // namespace rd::messages
