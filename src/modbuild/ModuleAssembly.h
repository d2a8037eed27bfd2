#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace modbuild {

// What the assembler step of a module build reads and writes. The batch
// compiles each source in the vm folder, which leaves one .asm there per
// source, then runs q3asm there on the module's .q3asm list.
struct ModuleAssembly {
    QString vmFolder;
    QString listFile;
    QStringList compiledSources; // in the order the batch compiles them
    QString assemblerCommand;    // the batch line that runs q3asm
};

// What a .q3asm list names, as q3asm reads it: words split at blanks and
// line breaks, "quoted words", "//" comments; "-o NAME" gives the module's
// name, every other word an .asm file (".asm" added when it has no
// extension). Names are relative to the folder q3asm runs in.
struct AssemblerList {
    QString output = QStringLiteral("q3asm"); // q3asm's own default
    QStringList inputs;
};
AssemblerList readAssemblerList(const QByteArray& text);

// The module file q3asm writes for the list: the output name with ".qvm" for
// its extension, in the vm folder. Empty when the list cannot be read.
QString moduleFileOf(const ModuleAssembly& assembly);

// The .asm files the list names that this build does not write but an
// earlier one did: a file in the vm folder that holds q3lcc's line
// information (every build compiles with -Wf-g) and whose name is that of no
// source compiled now. Hand-written .asm files (the syscall lists) lie
// outside the vm folder, or hold no line information, and are never such.
// One message per file, naming it and the reason.
QStringList leftOverAsmMessages(const ModuleAssembly& assembly);

// Removes the .asm files this build compiles, so each is written fresh.
void removeCompiledAsm(const ModuleAssembly& assembly);

// A copy of a module file taken before the assembler runs, which q3asm
// deletes before it reports an error; put back, time stamp and all, when the
// assembler failed.
class KeptModule {
public:
    // Nothing is kept when the file does not exist.
    void keep(const QString& moduleFile);
    bool isKept() const { return bytes.has_value(); }
    const QString& path() const { return file; }
    // Writes the copy back unless the file holds it still; false with the
    // reason when it cannot.
    bool putBack(QString* error) const;

private:
    QString file;
    std::optional<QByteArray> bytes;
    QDateTime modified;
};

} // namespace modbuild
