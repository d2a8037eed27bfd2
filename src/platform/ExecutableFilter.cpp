#include "platform/ExecutableFilter.h"

#include "platform/Dialogs.h"

namespace platform {

QString executableFilter() {
#ifdef Q_OS_WIN
    return QStringLiteral("Executables (*.exe)|*.exe");
#else
    return QStringLiteral("Executables (*.exe)|*.exe|All Files (*)|*");
#endif
}

QString browseForProgram(QWidget* parent, const QString& title) {
    FileDialogRequest request;
    request.title = title;
    request.filter = executableFilter();
    const FileDialogResult chosen = dialogs().openFile(parent, request);
    return chosen.accepted && !chosen.paths.isEmpty() ? chosen.paths.first() : QString();
}

} // namespace platform
