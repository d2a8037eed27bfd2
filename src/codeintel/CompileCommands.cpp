/*
 * Works out the clang arguments under which a mod's files are parsed, and writes them out as a
 * JSON compilation database. compileCommands walks the quoted includes of the three modules'
 * sources breadth first, reading texts through a cache, and notes for each header it reaches the
 * module and the headers that came before it. Sources get their commands during that walk; reached
 * headers, listed headers and the other sources follow, and a file keeps the first command it
 * gets. looseFileCommand builds the same kind of command from a folder's name, without scanning
 * includes.
 */
#include "codeintel/CompileCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <deque>

namespace codeintel {

namespace {

const QString compiler = QStringLiteral("clang");

QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

// Gives a file one spelling, absolute and without "." or ".." parts. The sets and hashes of
// compileCommands compare paths as plain strings, so two spellings of one file would count as two
// files.
QString clean(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The include walk goes on only through names that pass this test; an included .c file is neither
// followed nor given a command for being included.
bool isHeader(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == "h" || suffix == "hpp" || suffix == "hh";
}

// Keeps the order of first appearance, which becomes the order of the -I flags and so the order in
// which folders are searched.
QStringList distinctFolders(const QStringList& files) {
    QStringList folders;
    for (const QString& f : files) {
        const QString folder = folderOf(f);
        if (!folders.contains(folder))
            folders << folder;
    }
    return folders;
}

// For Cgame with the folders /m/cgame and /m/game this ends in -DQ3_VM -DCGAME -I/m/cgame
// -I/m/game. The file itself is not in it: callers append it last, after any -include they add.
QStringList baseArguments(Module module, const QStringList& includeFolders) {
    QStringList args{compiler};
    args << moduleCodeFlags() << QStringLiteral("-DQ3_VM") << "-D" + moduleDefine(module);
    for (const QString& folder : includeFolders)
        args << "-I" + folder;
    return args;
}

// How a header was reached: from which module, with which headers before it.
struct Reach {
    Module module;
    // Full paths, in the order in which they are to be forced in.
    QStringList before;
};

} // namespace

QStringList moduleCodeFlags() {
    return {QStringLiteral("--target=i386-unknown-unknown"), QStringLiteral("-std=gnu99"),
            QStringLiteral("-ffreestanding"), QStringLiteral("-nostdinc")};
}

QString moduleDefine(Module module) {
    switch (module) {
    case Module::Game:
        return QStringLiteral("QAGAME");
    case Module::Cgame:
        return QStringLiteral("CGAME");
    case Module::Ui:
        return QStringLiteral("UI");
    }
    return QString();
}

// An empty file gives an empty array, not nullopt: the include search takes a value as proof that
// the file exists. A folder of that name gives nullopt.
std::optional<QByteArray> readFromDisk(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Includes sit at the top; a huge file is not read whole for them.
    return file.read(4 * 1024 * 1024);
}

// Reads line by line and evaluates no conditions, so includes in both branches of an #if are
// listed. The state of a block comment carries over from one line to the next.
QList<QuotedInclude> quotedIncludes(const QByteArray& text) {
    QList<QuotedInclude> out;
    // code is set by a line that is no directive, own by such a line or by a directive that is
    // neither an include nor part of a guard. After "#define N 4" an include has afterOwnText but
    // not afterCode.
    bool code = false, own = false, inComment = false;
    int guard = 0; // the lines of an include guard seen
    for (const QByteArray& raw : text.split('\n')) {
        QByteArray line; // without its comments
        for (qsizetype i = 0; i < raw.size(); ++i) {
            const bool pair = i + 1 < raw.size();
            if (inComment) {
                if (raw[i] == '*' && pair && raw[i + 1] == '/') {
                    inComment = false;
                    ++i;
                }
                continue;
            }
            if (raw[i] == '/' && pair && raw[i + 1] == '*') {
                inComment = true;
                // A comment counts as one blank, as in C, so the words on either side of it do not
                // run together.
                line += ' ';
                ++i;
                continue;
            }
            if (raw[i] == '/' && pair && raw[i + 1] == '/')
                break;
            line += raw[i];
        }
        const QByteArray directive = line.trimmed();
        if (directive.isEmpty())
            continue;
        if (!directive.startsWith('#')) {
            code = own = true;
            continue;
        }
        QByteArray rest = directive.mid(1).trimmed();
        if (!rest.startsWith("include")) {
            // An include guard (#ifndef X, #define X) is nothing to rely on.
            const QByteArray words = rest.simplified();
            // "define X" has one blank and passes as the guard's second line; "define X 1" has two
            // and counts as own text. The names in the two lines are not compared, and a second
            // #ifndef is own text.
            if (guard == 0 && (words.startsWith("ifndef ") || words.startsWith("if !defined")))
                guard = 1;
            else if (guard == 1 && words.startsWith("define ") && words.count(' ') == 1)
                guard = 2;
            else if (words != "pragma once")
                own = true;
            continue;
        }
        rest = rest.mid(7).trimmed();
        // The search starts behind the opening quote. Includes in angle brackets or through a
        // macro fail the test below and are left out, without counting as own text.
        const qsizetype close = rest.indexOf('"', 1);
        if (!rest.startsWith('"') || close < 0)
            continue;
        out.push_back({QString::fromUtf8(rest.mid(1, close - 1)), code, own});
    }
    return out;
}

std::vector<CompileCommand> compileCommands(const ModFiles& files, const ReadFile& readFile) {
    // Missing files are remembered as well, so a path tried in vain for one include is not asked
    // of readFile again.
    QHash<QString, std::optional<QByteArray>> texts;
    const auto read = [&](const QString& path) -> const std::optional<QByteArray>& {
        auto it = texts.find(path);
        if (it == texts.end())
            it = texts.insert(path, readFile(path));
        return *it;
    };
    struct ModuleList {
        Module module;
        QStringList sources;
    };
    const ModuleList modules[] = {
        {Module::Game, files.game}, {Module::Cgame, files.cgame}, {Module::Ui, files.ui}};
    const QStringList gameFolders = distinctFolders(files.game);

    // ownFolders has just the folders of a module's own sources and decides whom a header belongs
    // to; includeFolders adds the game folders, which would make game headers seem to belong to
    // each module.
    QHash<int, QStringList> includeFolders, ownFolders;
    std::vector<CompileCommand> out;
    QSet<QString> withCommand;
    // Holds at most one Reach per module for a header, since seen lets a header through once in
    // each module's walk. reachOrder keeps the order of discovery, which a QHash does not.
    QHash<QString, std::vector<Reach>> reached;
    QStringList reachOrder;
    QHash<QString, QSet<QString>> includesOf; // the headers each file includes
    QSet<QString> reliesOnIncluder;           // included after a header's own text

    for (const ModuleList& m : modules) {
        QStringList folders = distinctFolders(m.sources);
        ownFolders[int(m.module)] = folders;
        for (const QString& g : gameFolders)
            if (!folders.contains(g))
                folders << g;
        includeFolders[int(m.module)] = folders;
        const QStringList args = baseArguments(m.module, folders);

        // The sources, then the headers they reach, breadth first.
        std::deque<std::pair<QString, QStringList>> queue; // file, headers before it
        QSet<QString> seen;
        for (const QString& source : m.sources) {
            const QString file = clean(source);
            // A source listed for two modules keeps the command of the first in the order game,
            // cgame, ui, and is walked for that module alone.
            if (withCommand.contains(file))
                continue;
            withCommand.insert(file);
            out.push_back({file, folderOf(file), QStringList(args) << file});
            queue.push_back({file, {}});
            seen.insert(file);
        }
        while (!queue.empty()) {
            // A copy, because pop_front destroys the entry.
            const auto [file, before] = queue.front();
            queue.pop_front();
            QStringList earlier = before;
            // The reference points into the cache, which later reads may rearrange. It is last
            // used when quotedIncludes builds its list, before the loop body reads more files.
            const std::optional<QByteArray>& text = read(file);
            if (!text)
                continue;
            for (const QuotedInclude& include : quotedIncludes(*text)) {
                const QString& name = include.name;
                QString found;
                // The including file's folder comes first, then the -I folders, the order in which
                // a compiler looks for a quoted include.
                QStringList candidates{folderOf(file)};
                candidates << folders;
                for (const QString& folder : candidates) {
                    const QString path = clean(folder + '/' + name);
                    if (read(path)) {
                        found = path;
                        break;
                    }
                }
                if (found.isEmpty() || !isHeader(found))
                    continue;
                // Noted before the test of seen, so that reaches below also knows the includes
                // that lead to headers met earlier.
                includesOf[file].insert(found);
                if (include.afterOwnText && isHeader(file))
                    reliesOnIncluder.insert(found);
                if (!seen.contains(found)) {
                    seen.insert(found);
                    if (!reached.contains(found))
                        reachOrder << found;
                    // Included after code of a header (g_team.h at the end of
                    // g_local.h), it relies on that code: the header itself
                    // goes in first.
                    QStringList context = earlier;
                    // If q_shared.h came before g_local.h, then g_team.h gets q_shared.h and
                    // g_local.h. What g_local.h includes itself is left out, as forcing in
                    // g_local.h brings it along.
                    if (include.afterCode && isHeader(file))
                        context = QStringList(before) << file;
                    reached[found].push_back({m.module, context});
                    queue.push_back({found, context});
                }
                if (!earlier.contains(found))
                    earlier << found;
            }
        }
    }

    const auto folderHolds = [&](Module module, const QString& header) {
        return ownFolders[int(module)].contains(folderOf(header));
    };
    // Follows the noted includes from one header to see whether they lead to the other. visited
    // ends the search where headers include each other; a header counts as reaching itself.
    const auto reaches = [&](const QString& from, const QString& header) {
        QSet<QString> visited;
        QStringList pending{from};
        while (!pending.isEmpty()) {
            const QString file = pending.takeLast();
            if (file == header)
                return true;
            if (!visited.contains(file)) {
                visited.insert(file);
                pending << includesOf.value(file).values();
            }
        }
        return false;
    };
    for (const QString& header : reachOrder) {
        if (withCommand.contains(header))
            continue;
        const std::vector<Reach>& ways = reached[header];
        // ways is never empty, as a header enters reachOrder just before its first Reach is
        // stored. The first module that reached it stands unless a later one has the header in its
        // own folder.
        const Reach* chosen = &ways.front();
        for (const Reach& r : ways)
            if (folderHolds(r.module, header)) {
                chosen = &r;
                break;
            }
        QStringList args = baseArguments(chosen->module, includeFolders[int(chosen->module)]);
        // A header forced in that includes this one would have it include
        // itself, and its guard would hide all of its text; only a header
        // that relies on what an includer defines first keeps them.
        for (const QString& forced : chosen->before)
            if (reliesOnIncluder.contains(header) || !reaches(forced, header))
                args << "-include" << forced;
        args << header;
        withCommand.insert(header);
        out.push_back({header, folderOf(header), args});
    }
    // Listed headers no module includes: the module whose folder holds them.
    for (const QString& listed : files.headers) {
        const QString header = clean(listed);
        if (withCommand.contains(header))
            continue;
        // Game stands when neither of the others holds the folder; if both do, Ui wins, being
        // tested last.
        Module module = Module::Game;
        for (const Module m : {Module::Cgame, Module::Ui})
            if (folderHolds(m, header))
                module = m;
        withCommand.insert(header);
        out.push_back({header, folderOf(header),
                       QStringList(baseArguments(module, includeFolders[int(module)])) << header});
    }
    // These are ordinary programs: they get no 32-bit target, no Q3_VM and no -nostdinc, so system
    // headers can be found. Their own folder is the one include folder.
    for (const QString& other : files.others) {
        const QString file = clean(other);
        if (withCommand.contains(file))
            continue;
        withCommand.insert(file);
        out.push_back({file,
                       folderOf(file),
                       {compiler, QStringLiteral("-std=gnu99"), "-I" + folderOf(file), file}});
    }
    return out;
}

// For /m/q3_ui/a.c the module is Ui, and the include folders are /m/q3_ui and, if it exists,
// /m/game. A folder name not tested here means Game, with that folder alone.
CompileCommand looseFileCommand(const QString& path) {
    const QString file = clean(path);
    const QString folder = folderOf(file);
    const QString name = QFileInfo(folder).fileName().toLower();
    Module module = Module::Game;
    if (name == "cgame")
        module = Module::Cgame;
    else if (name == "ui" || name == "q3_ui")
        module = Module::Ui;
    QStringList folders{folder};
    const QString game = QDir::cleanPath(folder + "/../game");
    if (module != Module::Game && QFileInfo(game).isDir())
        folders << game;
    return {file, folder, QStringList(baseArguments(module, folders)) << file};
}

// The arguments go in as an array, not as one command string, so paths with blanks need no
// quoting.
QByteArray compileCommandsJson(const std::vector<CompileCommand>& commands) {
    QJsonArray array;
    for (const CompileCommand& c : commands)
        array.append(QJsonObject{{"directory", c.directory},
                                 {"file", c.file},
                                 {"arguments", QJsonArray::fromStringList(c.arguments)}});
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

} // namespace codeintel
