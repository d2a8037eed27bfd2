#include "platform/Paths.h"

namespace platform {

bool isSeparator(QChar c) {
    return c == '\\' || c == '/';
}

int lastSeparator(const QString& path) {
    return qMax(path.lastIndexOf('\\'), path.lastIndexOf('/'));
}

QChar separatorOf(const QString& folder) {
    return folder.contains('\\') && !folder.contains('/') ? QChar('\\') : QChar('/');
}

QString joinPath(const QString& folder, const QString& name) {
    if (!folder.isEmpty() && isSeparator(folder.back()))
        return folder + name;
    return folder + separatorOf(folder) + name;
}

QString inFolderStyle(const QString& folder, const QString& backslashText) {
    QString text = backslashText;
    if (separatorOf(folder) == '/')
        text.replace('\\', '/');
    return text;
}

bool hasDriveLetter(const QString& folder) {
    return folder.size() >= 2 && folder[1] == ':' && folder[0].isLetter() &&
           folder[0].unicode() < 128;
}

} // namespace platform
