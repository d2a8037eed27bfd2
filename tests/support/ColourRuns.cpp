/*
 * Turns an editor's formatted runs, in their order, into strings such as int@255/0, so that a test
 * can compare colourings as plain lists.
 */
#include "support/ColourRuns.h"

#include "editor/RichTextBox.h"
#include "editor/srcText.h"

namespace test_support {

QStringList colourRuns(const srcText& code) {
    QStringList out;
    for (const rtf::Run& run : code.RTFBox()->content().runs)
        out << QStringLiteral("%1@%2/%3")
                   .arg(run.text)
                   .arg(run.format.colour)
                   .arg(run.format.backColour);
    return out;
}

} // namespace test_support
