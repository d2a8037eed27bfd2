#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Reads a file whole, but only a regular one: a FIFO, a device, a socket or a
// folder is refused without being opened for reading, so nothing can block or
// stream for ever. *error gets the reason in the system's words; *missing
// tells whether the file is simply not there (a new file, not a fault).
bool readRegularFile(const QString& path, QByteArray* bytes, QString* error = nullptr,
                     bool* missing = nullptr);

// Why a path that exists cannot be read as a regular file; empty when it can
// be, or when it is not there at all.
QString regularFileProblem(const QString& path);

} // namespace platform
