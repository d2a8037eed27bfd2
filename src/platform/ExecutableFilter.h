#pragma once

#include <QString>

class QWidget;

namespace platform {

// The file-dialog filter for choosing a program: "Executables (*.exe)|*.exe",
// and, where programs carry no extension, all files as well.
QString executableFilter();
// Which of those the dialog shows first: all files where programs carry no
// extension.
int executableFilterShownFirst();
// A file-open dialog for a program with that filter: the chosen path, or an
// empty text when the user cancelled.
QString browseForProgram(QWidget* parent, const QString& title);

} // namespace platform
