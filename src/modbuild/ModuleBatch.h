#pragma once

#include "modbuild/BatchText.h"
#include "settings/Settings.h"

#include <QStringList>

namespace modbuild {

enum class Q3Module { Cgame, Game, Ui };

// The three module lists of the workspace, full paths in workspace order.
struct ModuleLists {
    QStringList cgame;
    QStringList game;
    QStringList ui;
};

// "cgame", "game" or "ui": the module's folder name and its .q3asm list's.
QString moduleName(Q3Module module);
// The game folder's sources a module compiles before its own list.
QStringList sharedSourceNames(Q3Module module);

// The folder a module list stands for: that of its third entry (its last when
// shorter), trimmed; empty for an empty list.
QString moduleFolder(const QStringList& files);

// The batch that compiles one Quake III module to bytecode and assembles it,
// run from the module folder; refused when that folder is empty. The QVM
// defines, when given, follow the fixed options of every compile line.
ComposedBatch composeModuleBatch(Q3Module module, const ModuleLists& lists,
                                 const Settings& settings, const QString& qvmDefines = QString());

} // namespace modbuild
