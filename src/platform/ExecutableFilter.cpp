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

int executableFilterShownFirst() {
#ifdef Q_OS_WIN
    return 0;
#else
    return 1;
#endif
}

QString browseForProgram(QWidget* parent, const QString& title) {
    FileDialogRequest request;
    request.title = title;
    request.filter = executableFilter();
    request.selectedFilter = executableFilterShownFirst();
    const FileDialogResult chosen = dialogs().openFile(parent, request);
    return chosen.accepted && !chosen.paths.isEmpty() ? chosen.paths.first() : QString();
}

} // namespace platform
