#pragma once

#include <QByteArray>

namespace bench_support {

// True when CTest runs the benchmark only to check that it still works.
inline bool smoke() {
    return qEnvironmentVariableIsSet("TARNWIX_BENCH_SMOKE");
}

} // namespace bench_support
