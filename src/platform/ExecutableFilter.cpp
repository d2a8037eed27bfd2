#include "platform/ExecutableFilter.h"

namespace platform {

QString executableFilter() {
#ifdef Q_OS_WIN
    return QStringLiteral("Executables (*.exe)|*.exe");
#else
    return QStringLiteral("Executables (*.exe)|*.exe|All Files (*)|*");
#endif
}

} // namespace platform
