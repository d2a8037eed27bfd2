#pragma once

#include <QString>

namespace startup {

// The program's first window: the splash, whose first tick shows the main
// window, or the main window as soon as it is built when the splash is
// turned off.
void showFirstWindow(const QString& commandLine, bool showSplash);

// Program entry: decides whether this is the first instance, hands the
// command line to the first one if not, and otherwise runs the program.
int Main(int argc, char** argv);

} // namespace startup
