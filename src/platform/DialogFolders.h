#pragma once

#include <QString>
#include <functional>

namespace platform {

struct FileDialogResult;

// Where the file dialogs open: the folder the user works in (the program
// tells it: the active document's, else the workspace's), else the last
// folder a dialog was left in.
void setWorkFolder(std::function<QString()> workFolder);
QString dialogStartFolder();
// The folder of the first path an accepted dialog gave.
void rememberDialogFolder(const FileDialogResult& result);
QString lastDialogFolder();
void setLastDialogFolder(const QString& folder);

} // namespace platform
