#pragma once

#include <QString>

namespace rd {

class OutputSink;

// "cd" / "chdir": the argument is the text after the command word. Without a
// folder it prints the current one. A "/d" switch is accepted (the drive is
// never separate here). False, after cmd's message, when the folder is
// missing or not a folder; the current folder stays.
bool changeFolder(QString& currentFolder, const QString& argument, OutputSink& out);

// "mkdir" / "md": creates each named folder with any missing parents. False
// when any of them already existed or could not be made (the others are
// still made), with cmd's message for each.
bool makeFolders(const QString& currentFolder, const QString& argument, OutputSink& out);

} // namespace rd
