#include "startup/Main.h"

namespace startup {

int Main(int, char**) { return 0; }

} // namespace startup
