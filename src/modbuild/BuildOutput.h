#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace modbuild {

// A file and line to open from a line of output.
struct SourcePlace {
    QString path; // absolute, an existing file
    int line = 0; // from 1
};

// What a build's output says, read step by step. With echo on, rd prints
// every command after an empty line and the prompt ("folder>command"); the
// lines up to the next prompt are that step's output, and the prompt's
// folder is where the step ran, against which relative paths in its messages
// are read.
struct BuildOutput {
    QStringList lines;
    // Per line: it belongs to a step that failed.
    QVector<bool> failed;
    // Per line: the place its message names, when that file exists; empty
    // path otherwise.
    QVector<SourcePlace> places;
    // The build as a whole failed: rd ended with an error level, or a step
    // failed (an assembler's errors do not stop the batch).
    bool buildFailed = false;
};

// A step failed when its output holds a tool's error (a located message that
// is not a warning, or q3asm's error banner), the missing-label line of an
// "if errorlevel ... goto" that ended the batch, or the interpreter's report
// of a program it could not find or run. Those lines, apart from the prompt,
// are the failed ones.
BuildOutput readBuildOutput(const QStringList& lines, int rdExitCode);

// The line at or after from (before it, going back) that names a place,
// wrapping round the end; -1 when none does.
int nextPlace(const BuildOutput& output, int from, bool forward);

} // namespace modbuild
