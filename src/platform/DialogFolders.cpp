#include "platform/DialogFolders.h"

#include "platform/Dialogs.h"

#include <QFileInfo>

namespace platform {

namespace {
std::function<QString()>& workFolderSource() {
    static std::function<QString()> source;
    return source;
}
QString& lastFolder() {
    static QString folder;
    return folder;
}
} // namespace

void setWorkFolder(std::function<QString()> workFolder) {
    workFolderSource() = std::move(workFolder);
}

QString dialogStartFolder() {
    const QString work = workFolderSource() ? workFolderSource()() : QString();
    if (!work.isEmpty() && QFileInfo(work).isDir())
        return work;
    return QFileInfo(lastFolder()).isDir() ? lastFolder() : QString();
}

void rememberDialogFolder(const FileDialogResult& result) {
    if (result.accepted && !result.paths.isEmpty())
        lastFolder() = QFileInfo(result.paths.first()).absolutePath();
}

QString lastDialogFolder() {
    return lastFolder();
}

void setLastDialogFolder(const QString& folder) {
    lastFolder() = folder;
}

} // namespace platform
