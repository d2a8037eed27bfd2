#pragma once

#include "modbuild/OutputParser.h"

#include <memory>

// One parser per tool, as they print (real lines in the tests' tables).
namespace modbuild {

// rd: the echo of each command ("folder>command"), which starts a step, and
// the command interpreter's messages.
std::unique_ptr<LineParser> makeRdLineParser();
// q3cpp: "cpp: path:line message", the innermost file first.
std::unique_ptr<LineParser> makeCppLineParser();
// windres (and rc, lrc): "windres: path:line: message" and its own
// "windres: message".
std::unique_ptr<LineParser> makeResourceCompilerLineParser();
// gcc and its helpers: "path:line:column: error|warning|note: message", the
// "In file included from" lines, the function context, the source excerpt
// and caret lines after a message, and "cc1: fatal error: ..." and the like.
std::unique_ptr<LineParser> makeGccLineParser();
// q3lcc (q3rcc): "path:line: message", "first.c: path:line: message" for a
// fault in an included file, "warning: " messages, and the driver's own
// "q3lcc: can't find ...".
std::unique_ptr<LineParser> makeLccLineParser();
// q3asm: "name:line message" about an .asm file (often without ".asm"), which
// links to the C line the compiler's line information names before it, and
// the error banner with the line after it.
std::unique_ptr<LineParser> makeAsmLineParser();

} // namespace modbuild
