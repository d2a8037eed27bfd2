#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Replaces a file's content so that a failure never leaves it half written.
// The new bytes go to a temporary file beside it that then takes its place,
// with the old file's permissions, and its owner and group where the process
// may set them. Where no file can be made beside it (a folder without write
// permission) or the file has other hard links, the file is written in place
// after a copy of its old content was put aside; a failed write puts the old
// content back. A symbolic link is followed: its target is written.
// *error gets the system's reason for a failure ("No space left on device").
bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace platform
