#pragma once

#include <QString>
#include <QStringList>

namespace modbuild {

// Starts the program with its arguments (directly, no shell) and waits for the program to end while
// the event loop keeps running, so the windows stay responsive. True when it started and ended
// within the time-out; otherwise false with the reason in *errorText. A program that times out is
// not killed, only no longer waited for.
bool RunAndWait(const QString& program, const QStringList& arguments, QString* errorText,
                qint32 timeoutMs);

} // namespace modbuild
