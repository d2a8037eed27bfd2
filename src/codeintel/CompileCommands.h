#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace codeintel {

// The files of a mod by module, as the workspace lists them.
struct ModFiles {
    QStringList game, cgame, ui; // the three modules' sources
    QStringList headers;
    QStringList others; // sources of no module (programs, tools)
};

struct CompileCommand {
    QString file;
    QString directory;
    QStringList arguments;
    bool operator==(const CompileCommand& o) const {
        return file == o.file && directory == o.directory && arguments == o.arguments;
    }
};

// The flags under which module code parses as the bytecode compiler sees it:
// a 32-bit target (int, long and pointers of 4 bytes, size_t unsigned int,
// as the module's own bg_lib.h declares it), no system headers or built-in
// library functions (the module brings its own), C99 with GNU extensions.
QStringList moduleCodeFlags();

// The module's define as its bytecode build passes it, beside Q3_VM.
enum class Module { Game, Cgame, Ui };
QString moduleDefine(Module module);

// Reads a file for the include scan; nothing for a missing one.
using ReadFile = std::function<std::optional<QByteArray>(const QString& path)>;
std::optional<QByteArray> readFromDisk(const QString& path);

// One command per source of a module: its define, and as include folders
// the module's own folders, then the game module's (whose shared sources and
// headers the other modules use). Headers get the command of the module
// that includes them (the one whose folder holds the header when several
// do), with the headers included before them on the way in forced in first,
// so that a header that relies on them parses as it does in its module.
std::vector<CompileCommand> compileCommands(const ModFiles& files, const ReadFile& read);
// For a C file of no workspace: the module guessed from its folder's name.
CompileCommand looseFileCommand(const QString& file);

// A compilation database: a JSON array of {directory, file, arguments}.
QByteArray compileCommandsJson(const std::vector<CompileCommand>& commands);

// A quoted include of a C text ("#  include  "x.h"" too), whether code
// (not only directives and comments) comes before it, and whether anything
// of the text's own does (code, or directives other than includes and an
// include guard), which the included header may rely on.
struct QuotedInclude {
    QString name;
    bool afterCode = false;
    bool afterOwnText = false;
    bool operator==(const QuotedInclude& o) const {
        return name == o.name && afterCode == o.afterCode && afterOwnText == o.afterOwnText;
    }
};
QList<QuotedInclude> quotedIncludes(const QByteArray& text);

} // namespace codeintel
