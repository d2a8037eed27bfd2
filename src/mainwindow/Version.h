#pragma once

#include <QString>

namespace version {

inline constexpr int kMajor = 2;
inline constexpr int kMinor = 5;
inline constexpr int kRevision = 0;

inline QString title() {
    return QStringLiteral("Tarnwix");
}
// "Version 2.5.0"
inline QString versionText() {
    return QStringLiteral("Version %1.%2.%3").arg(kMajor).arg(kMinor).arg(kRevision);
}
// "Tarnwix v2.5"
inline QString caption() {
    return QStringLiteral("%1 v%2.%3").arg(title()).arg(kMajor).arg(kMinor);
}

} // namespace version
