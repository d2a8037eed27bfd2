#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace rd {

class OutputSink;

// Runs the lines of a batch file the way the Windows command interpreter
// runs a batch with echo on, for the statements build batches and simple
// hand-written ones use: drive switches, cd/chdir, mkdir/md, echo, rem, "@",
// labels and goto, "if [not] errorlevel N" and "if [not] exist PATH", exit,
// and program calls. Keywords are case-insensitive. No variables are
// expanded and no shell ever sees a line: programs are started directly.
class BatchInterpreter {
public:
    BatchInterpreter(OutputSink& out, const QString& startFolder,
                     const QProcessEnvironment& environment);

    // Runs to the end of the lines, an exit, a goto to a missing label or a
    // syntax error; gives the last error level.
    int run(const QStringList& lines);

private:
    using Builtin = void (BatchInterpreter::*)(const QString& rest);
    static Builtin findBuiltin(const QString& word);

    void runLine(const QString& line);
    void execute(const QString& command);
    void echoCommand(const QString& command);
    void runProgram(const QString& command);
    void endWithError(const QString& message, int errorLevel);

    // The built-in commands; rest is the text after the command word.
    void cd(const QString& rest);
    void mkdir(const QString& rest);
    void echo(const QString& rest);
    void rem(const QString& rest);
    void goTo(const QString& rest);
    void ifCommand(const QString& rest);
    void exit(const QString& rest);

    OutputSink& out_;
    QString folder_;
    QProcessEnvironment environment_;
    QStringList searchFolders_;
    QStringList lines_;
    qsizetype next_ = 0;
    bool ended_ = false;
    bool echo_ = true;
    int errorLevel_ = 0;
};

// Reads and runs a batch file; a file that cannot be read is reported the
// way cmd reports a missing batch (error level 9009).
int runBatchFile(const QString& path, OutputSink& out, const QString& startFolder,
                 const QProcessEnvironment& environment);

// The process exit code for an error level: POSIX keeps only 8 bits, so a
// level outside 0 to 255 (9009, 256, negative) becomes 255 rather than
// something that might read as success.
int exitCodeFor(int errorLevel);

} // namespace rd
