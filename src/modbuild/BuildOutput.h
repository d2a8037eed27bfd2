#pragma once

#include "modbuild/OutputParser.h"

#include <QString>
#include <QVector>
#include <memory>

namespace modbuild {

// A file and line to open from a line of output.
struct SourcePlace {
    QString path; // absolute, an existing file
    int line = 0; // from 1
};

// One line of build output as read.
struct ReadLine {
    qint64 index = 0; // from 0, in the whole output
    QString text;
    LineSeverity severity = LineSeverity::None;
    // It belongs to a step that has failed (so far: a step may fail later,
    // see BuildOutputSink::stepFailed).
    bool inFailedStep = false;
    SourcePlace place; // the first place the line names, if any
};

// Where the reader's results go, as the lines come.
class BuildOutputSink {
public:
    virtual ~BuildOutputSink() = default;
    virtual void lineRead(const ReadLine& line) = 0;
    // The lines from `from` up to (not including) `to` belong to a step that
    // has just failed.
    virtual void stepFailed(qint64 from, qint64 to) = 0;
    // A step is over: the next echo came, or the output ended.
    virtual void stepEnded(const StepStart& step, bool failed) = 0;
};

// A message F4 goes to.
struct OutputMessage {
    qint64 line = 0;
    SourcePlace place;
};

// Reads a build's output line by line through the chain of parsers. With
// echo on, rd prints every command after an empty line and the prompt
// ("folder>command"); the lines up to the next prompt are that step's output,
// read in the prompt's folder. A step fails when one of its lines is an error
// (a tool's located error, q3asm's banner, an interpreter message that tells
// of a failure, such as the missing label of "goto quit" that ended the
// batch); then its lines, apart from the prompt and the empty line before
// the next one, are failed ones.
class BuildOutputReader {
public:
    explicit BuildOutputReader(BuildOutputSink& sink,
                               std::unique_ptr<ParserChain> chain = makeBuildParserChain());

    void read(const QString& line);
    // No more lines. The build failed when rd ended with an error level or a
    // step failed (an assembler's errors do not stop the batch).
    void finish(int rdExitCode);
    // Output was passed over unread (a stopped build's middle): the next
    // line read begins a step of its own.
    void resumeAfterGap();

    qint64 lineCount() const { return next; }
    bool buildFailed() const { return failed; }
    int warningCount() const { return warnings; }
    // The messages with places, errors and warnings each in output order;
    // past a limit only counted.
    const QVector<OutputMessage>& errorMessages() const { return errorList; }
    const QVector<OutputMessage>& warningMessages() const { return warningList; }

    static constexpr int kMessageLimit = 10000;

private:
    void emitLine(qint64 index, const QString& text, const LineReading& reading, bool inFailedStep);
    void emitHeldEmptyLine(bool partOfStep);
    void endStep();

    BuildOutputSink& sink;
    std::unique_ptr<ParserChain> chain;
    qint64 next = 0;
    qint64 stepStart = 0;
    std::optional<StepStart> step;
    bool stepFailed = false;
    bool failed = false;
    int warnings = 0;
    // An empty line is shown once the next line tells whether it came before
    // a prompt.
    qint64 heldEmptyLine = -1;
    QVector<OutputMessage> errorList;
    QVector<OutputMessage> warningList;
};

} // namespace modbuild
