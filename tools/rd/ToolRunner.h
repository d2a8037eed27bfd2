#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

namespace rd {

class OutputSink;

// Runs one program directly (no shell) in the folder, with standard output
// and standard error merged into one pipe so that their lines keep the order
// the tool wrote them in, and passes everything to the sink as it arrives.
// Standard input is empty. Gives the error level the tool leaves (its exit
// code; 128 + the signal when it was killed, so that a crash fails the
// "if errorlevel 1" tests), or nothing when it could not be started.
std::optional<int> runTool(const QString& program, const QStringList& arguments,
                           const QString& folder, const QProcessEnvironment& environment,
                           OutputSink& out);

} // namespace rd
