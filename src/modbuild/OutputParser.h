#pragma once

#include <QString>
#include <QVector>
#include <memory>
#include <optional>
#include <vector>

// Build output is read line by line by a chain of parsers, one per tool
// format. Each parser says whether a line is its own, what it means and
// which file and line it names.
namespace modbuild {

// What a line says, in rising weight; the pane colours it by this.
enum class LineSeverity { None, Note, Good, Warning, Error };

// A place in a file that a line names.
struct OutputLink {
    QString path; // absolute, an existing file
    int line = 0; // from 1
    int column = 0;
    // The part of the line that names it.
    qsizetype start = 0;
    qsizetype length = 0;
};

// A line as a parser is given it: with the folder the step that printed it
// ran in, against which relative paths are read (empty when unknown).
struct OutputLine {
    QString text;
    QString folder;
};

// rd's echo of a command: a step of the batch starts.
struct StepStart {
    QString folder; // as a path of this system
    QString command;
};

struct LineReading {
    enum class Status {
        Handled,    // the parser's own line
        InProgress, // its own, and the next line may continue it
        NotHandled,
    };
    Status status = Status::NotHandled;
    LineSeverity severity = LineSeverity::None;
    QVector<OutputLink> links;
    std::optional<StepStart> step;

    static LineReading handled(LineSeverity severity, QVector<OutputLink> links = {});
    static LineReading inProgress(LineSeverity severity, QVector<OutputLink> links = {});
    bool isOwn() const { return status != Status::NotHandled; }
};

class LineParser {
public:
    virtual ~LineParser() = default;
    virtual LineReading read(const OutputLine& line) = 0;
};

// The parsers in turn: the first that takes a line has it. A parser that
// said "in progress" is asked first about the next line. A step's echo moves
// the folder the following lines are read in.
class ParserChain {
public:
    void add(std::unique_ptr<LineParser> parser);
    LineReading read(const QString& text);
    QString folder() const { return stepFolder; }
    // Where the lines are read before the first echo names a folder.
    void setFolder(const QString& folder) { stepFolder = folder; }

private:
    std::vector<std::unique_ptr<LineParser>> parsers;
    LineParser* continuing = nullptr;
    QString stepFolder;
};

// The chain for build output: rd, q3cpp, the resource compiler, gcc, q3lcc,
// q3asm.
std::unique_ptr<ParserChain> makeBuildParserChain();

} // namespace modbuild
