#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The command line as one text: every argument in double quotes (a quote in
// it doubled), joined by single blanks; no arguments give an empty text.
QString commandLineFromArguments(const QStringList& arguments);
// Splits a command line at blanks, honouring double quotes (the quotes are
// removed; "" inside quotes is one quote).
QStringList splitCommandLine(const QString& commandLine);

} // namespace platform
