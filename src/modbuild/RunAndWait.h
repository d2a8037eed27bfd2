#pragma once

#include <QString>

namespace modbuild {

// Starts the command line (split at blanks, honouring double quotes; no shell)
// and waits for the program to end while the event loop keeps running, so the
// windows stay responsive. True when it started and ended within the time-out;
// otherwise false with the reason in *errorText. A program that times out is
// not killed, only no longer waited for.
bool RunAndWait(const QString& commandLine, QString* errorText, qint32 timeoutMs);

} // namespace modbuild
