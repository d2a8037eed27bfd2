#pragma once

namespace startup {

// Program entry: decides whether this is the first instance, hands the
// command line to the first one if not, and otherwise runs the program.
int Main(int argc, char** argv);

} // namespace startup
