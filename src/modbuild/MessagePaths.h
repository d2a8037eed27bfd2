#pragma once

#include <QString>
#include <QStringList>

namespace modbuild {

// "/..." or a drive letter, colon and separator.
bool isAbsolutePath(const QString& path);
// The existing file a tool's message names, as an absolute path: as printed
// when absolute, else in the folder; each extension is tried after the name
// as printed (q3asm leaves out ".asm"). Empty when there is no such file.
QString existingMessageFile(const QString& printed, const QString& folder,
                            const QStringList& extensions = {});
// Whether a ':' followed by a digit occurs: every located message has one,
// so a line without it is passed over before any pattern is tried.
bool hasColonDigit(const QString& line);

} // namespace modbuild
