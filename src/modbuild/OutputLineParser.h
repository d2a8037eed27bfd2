#pragma once

#include <QString>
#include <optional>

namespace modbuild {

// A place in a file that a tool's message names.
struct MessageLocation {
    QString path;        // as the tool printed it, relative paths included
    int line = 0;        // from 1
    int column = 0;      // from 1; 0 when the message gives none
    bool isError = true; // false for warnings, notes and "included from" lines
};

// The place a line of build output names, in the forms the Quake III tools
// and gcc print:
//   path:line: message             lcc (q3rcc), gcc
//   first.c: path:line: message    lcc, for a fault in an included file
//   path:line:column: message      gcc
//   cpp: path:line message         q3cpp (the innermost file comes first)
//   name:line message              q3asm ("name" is an .asm file, often
//                                  without its extension)
//   In file included from path:line:   gcc, and its "from path:line," lines
// Nothing for any other line.
std::optional<MessageLocation> parseMessageLocation(const QString& line);

} // namespace modbuild
