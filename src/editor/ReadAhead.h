#pragma once

#include "editor/SourceLines.h"
#include "platform/TextFile.h"

#include <QString>
#include <QStringList>

namespace editor {

// Source files read, on threads of their own, before a window asks for them:
// the files named at the start are read while the splash shows, so that the
// main window's first frame can show them. A file read ahead is taken once,
// by the first load of the same path, and only while it is as it was read;
// anything else reads it as before.
void readAhead(const QStringList& paths);

// The file's lines and format when it was read ahead (waiting for the read
// if it is still going on) and has not changed since; false, and nothing
// given, otherwise.
bool takeReadAhead(const QString& path, SourceLines* lines, platform::SourceFormat* format);

// Drops the reads no load took.
void dropReadAheads();

} // namespace editor
