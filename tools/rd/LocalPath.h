#pragma once

#include <QString>

namespace rd {

// A path named in a batch, made absolute against the batch's current folder
// and cleaned ("..", "."). On POSIX a backslash is taken as a folder
// separator unless the path exists as written, so "..\cgame" and "vm\x.asm"
// from batches written for Windows still work.
QString resolvePath(const QString& currentFolder, const QString& text);
// The folder as the prompt and "cd" show it.
QString displayFolder(const QString& folder);
// "c:..." at the start.
bool hasDriveLetter(const QString& text);
// The text after the last "\" or "/".
QString fileNameOf(const QString& path);

} // namespace rd
