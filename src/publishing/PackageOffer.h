#pragma once

#include <QString>
#include <functional>

namespace publishing {

// What Package Mod did, for the wizard page that offers it.
struct PackageOutcome {
    bool written = false;
    QString message; // names the file written, or says why none was
};
using PackageMod = std::function<PackageOutcome()>;

} // namespace publishing
