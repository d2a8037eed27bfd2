#include "platform/ProgramFolder.h"

#include "platform/Paths.h"

#include <QCoreApplication>

namespace platform {

QString programFolder() {
    return QCoreApplication::applicationDirPath();
}

QString programFile(const QString& name) {
    return joinPath(programFolder(), name);
}

} // namespace platform
