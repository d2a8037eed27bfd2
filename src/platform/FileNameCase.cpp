#include "platform/FileNameCase.h"

#include <QtGlobal>

namespace platform {

bool fileNamesIgnoreCase() {
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

} // namespace platform
