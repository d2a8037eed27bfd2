#pragma once

#include <QString>
#include <QStringList>

namespace modbuild {

// Whether a tool path from the settings names a program the batch can call:
// a file, or a bare name found in a folder of PATH (".exe" may be left out
// there, as rd does).
bool toolExists(const QString& toolPath, const QString& pathValue);

// The Quake III tool of that name (q3lcc, q3asm): beside the tools the
// settings name, else on PATH. The path is bare when PATH finds it (the
// batch then calls it by name), full otherwise; empty when it is nowhere.
QString findQuakeTool(const QString& name, const QStringList& besidePaths,
                      const QString& pathValue);

} // namespace modbuild
