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

// What a path that is there is, when it is not a regular file ("It is a
// pipe (FIFO), not a regular file"); empty for a regular file, for nothing
// there, and for what cannot be looked at. Only looks, never opens.
QString fileKindProblem(const QString& path);

// A file the program reads on its own that is there but is no regular file
// nor a folder (a folder is left to fail plainly where a file is wanted):
// moved out of the way, to its name with ".not-a-file" (numbered when that is
// taken), so that a new one can be begun, with a line on standard error that
// says what it was (`what`: "settings file"). False, also said there, when it
// could not be moved and is still in the way.
bool setAsideOddFile(const QString& path, const QString& what);

// A line on standard error, once per path in this process, that the file
// was not read because it is no regular file nor a folder. False when it is
// one of them, or is not there.
bool reportOddFile(const QString& path, const QString& what);

} // namespace platform
