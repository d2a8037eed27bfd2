#pragma once

#include <QString>

namespace test_support {

// A copy of the small mod in ioquake3's layout (fixtures/codeintel/mod) in
// the folder, and its workspace file (game, cgame, ui and headers) beside
// its code folder. Returns the workspace file's path.
QString copyModWithWorkspace(const QString& folder);

} // namespace test_support
