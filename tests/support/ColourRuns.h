#pragma once

#include <QStringList>

class srcText;

namespace test_support {

// The editor's text as "text@colour/back" runs, to compare colourings.
QStringList colourRuns(const srcText& code);

} // namespace test_support
