/*
 * Works out from q3asm's list file which module is written and which assembler files go into it,
 * and manages the files around that step. The list is split into words, then into an output name
 * and inputs, and the functions that need it read it afresh from disk. On that rest the module's
 * path and the messages about left-over .asm files. KeptModule stands apart: keep must have read a
 * module before putBack can restore it.
 */
#include "modbuild/ModuleAssembly.h"

#include "platform/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace modbuild {

namespace {

// q3asm's COM_Parse: these end a word and are words of their own.
bool isSingleCharacterWord(char c) {
    return c == '{' || c == '}' || c == ')' || c == '(' || c == '\'' || c == ':';
}

// Splits the list into words; line comments are dropped and quotes removed. The line -o "vm/game"
// g_main // x gives "-o", "vm/game" and "g_main".
QStringList wordsOf(const QByteArray& text) {
    QStringList words;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        // Unsigned, so that the bytes of non-ASCII names, negative in a signed char, are not taken
        // for white space.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c <= ' ') {
            ++i;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            while (i < n && text[i] != '\n')
                ++i;
        } else if (c == '"') {
            const qsizetype end = text.indexOf('"', i + 1);
            // An unclosed quote takes the rest of the text, and i then lies past n, which ends the
            // loop.
            const qsizetype stop = end < 0 ? n : end;
            words << QString::fromUtf8(text.mid(i + 1, stop - i - 1));
            i = stop + 1;
        } else if (isSingleCharacterWord(char(c))) {
            words << QString(QChar(c));
            ++i;
        } else {
            const qsizetype start = i;
            // Quotes and "//" have a meaning only where a word begins, so "a//b" stays one word,
            // while "a:b" becomes "a", ":" and "b".
            while (i<n&& static_cast<unsigned char>(text[i])> ' ' &&
                   (i == start || !isSingleCharacterWord(text[i])))
                ++i;
            words << QString::fromUtf8(text.mid(start, i - start));
        }
    }
    return words;
}

// q3asm's DefaultExtension: only a name without a dot after its last
// separator gets one.
QString withDefaultExtension(const QString& name, const QString& extension) {
    // Without a separator slash is -1 and the search starts at 0. "vm.d/g_main" gets the
    // extension, because its only dot is in the folder.
    const qsizetype slash = std::max(name.lastIndexOf('/'), name.lastIndexOf('\\'));
    return name.indexOf('.', slash + 1) >= 0 ? name : name + extension;
}

QString inFolder(const QString& folder, const QString& name) {
    return QDir::cleanPath(QDir(folder).absoluteFilePath(name));
}

std::optional<AssemblerList> readListFile(const ModuleAssembly& assembly) {
    QFile file(assembly.listFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return readAssemblerList(file.readAll());
}

// q3lcc writes `file "..."` before the code of each function when asked for
// line information.
bool holdsLineInformation(const QString& asmPath) {
    QFile file(asmPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    while (!file.atEnd()) {
        // The length limit keeps a file without line breaks from being read into memory whole.
        const QByteArray line = file.readLine(4096);
        if (line.startsWith("file \""))
            return true;
    }
    return false;
}

// Only the last extension is replaced: "g_main.v2.c" gives "g_main.v2.asm". A name such as ".c"
// has no base and gives an empty string.
QString asmNameOf(const QString& source) {
    const QFileInfo info(source);
    return info.completeBaseName().isEmpty() ? QString() : info.completeBaseName() + ".asm";
}

} // namespace

AssemblerList readAssemblerList(const QByteArray& text) {
    AssemblerList list;
    const QStringList words = wordsOf(text);
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words[i] == QLatin1String("-o")) {
            // The name after -o is consumed here so that it does not become an input; a later -o
            // replaces an earlier one, and one at the end of the list is passed over.
            if (i + 1 < words.size())
                list.output = words[++i];
            continue;
        }
        list.inputs << withDefaultExtension(words[i], QStringLiteral(".asm"));
    }
    return list;
}

QString moduleFileOf(const ModuleAssembly& assembly) {
    const std::optional<AssemblerList> list = readListFile(assembly);
    if (!list)
        return {};
    // q3asm's StripExtension, then ".qvm".
    QString name = list->output;
    const qsizetype dot = name.lastIndexOf('.');
    // A dot followed by a slash belongs to a folder and is kept: "vm/game.qvm" is cut to
    // "vm/game", "vm.d/game" is not cut.
    if (dot > 0 && name.indexOf('/', dot) < 0)
        name.truncate(dot);
    return inFolder(assembly.vmFolder, name + QStringLiteral(".qvm"));
}

QStringList leftOverAsmMessages(const ModuleAssembly& assembly) {
    const std::optional<AssemblerList> list = readListFile(assembly);
    if (!list)
        return {};
    QSet<QString> compiled;
    for (const QString& source : assembly.compiledSources)
        compiled.insert(asmNameOf(source.trimmed()));
    // Brought to the same clean absolute form as the inputs' paths, since the folders are compared
    // as text below.
    const QString vm = QDir::cleanPath(QDir(assembly.vmFolder).absolutePath());
    QStringList messages;
    for (const QString& input : list->inputs) {
        const QString path = inFolder(vm, input);
        const QFileInfo info(path);
        // Reported are only existing files directly in the folder that no compiled source accounts
        // for and that hold line information; .asm files without it are passed over. The file's
        // content is read last, when the cheaper tests have not settled it.
        if (info.absolutePath() != vm || compiled.contains(info.fileName()) || !info.isFile() ||
            !holdsLineInformation(path))
            continue;
        messages << QStringLiteral("%1 is left from an earlier build: its source is not in the "
                                   "workspace")
                        .arg(info.fileName());
    }
    return messages;
}

void removeCompiledAsm(const ModuleAssembly& assembly) {
    for (const QString& source : assembly.compiledSources) {
        const QString name = asmNameOf(source.trimmed());
        // An empty name would resolve to the folder itself.
        if (!name.isEmpty())
            QFile::remove(inFolder(assembly.vmFolder, name));
    }
}

void KeptModule::keep(const QString& moduleFile) {
    file = moduleFile;
    // Reset before reading, so that a module that cannot be read leaves nothing kept, not the
    // bytes of the one before. An empty file that was read still counts as kept.
    bytes.reset();
    QFile module(moduleFile);
    if (!QFileInfo(moduleFile).isFile() || !module.open(QIODevice::ReadOnly))
        return;
    modified = QFileInfo(moduleFile).lastModified();
    bytes = module.readAll();
}

bool KeptModule::putBack(QString* error) const {
    // Nothing was kept: false, with error left untouched.
    if (!bytes)
        return false;
    QFile current(file);
    // An unchanged module is not written again and keeps its present time stamp.
    if (current.open(QIODevice::ReadOnly) && current.readAll() == *bytes)
        return true;
    // Closed before the file is written, since on Windows an open handle can hinder its
    // replacement.
    current.close();
    if (!platform::writeFileSafely(file, *bytes, error))
        return false;
    QFile written(file);
    // The old time stamp, so it does not pass for a module built from today's
    // sources.
    if (written.open(QIODevice::ReadWrite))
        written.setFileTime(modified, QFileDevice::FileModificationTime);
    return true;
}

} // namespace modbuild
