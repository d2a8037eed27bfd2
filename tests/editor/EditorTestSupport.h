#pragma once

#include "editor/RichTextBox.h"
#include "editor/srcText.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

// Readable values in the test messages.
inline std::ostream& operator<<(std::ostream& os, const QString& s) {
    return os << s.toStdString();
}
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace editor_test {

const qint64 green = 0x8000;      // comments
const qint64 darkBlue = 0x7F0000; // keywords
const qint64 black = 0;

// The runs as "text@colour/back" pieces, to compare documents.
QStringList runsOf(const rtf::Document& document);

// Colour of the character at a position of the box (CR LF counting two).
qint64 colourAt(const editor::RichTextBox& box, int position);
// Colour of the first character of the first occurrence of a text.
qint64 colourOf(const srcText& control, const QString& what, int occurrence = 0);
// The same over every character of the occurrence: the colour, or -2 when mixed.
qint64 uniformColourOf(const srcText& control, const QString& what, int occurrence = 0);

// Runs the event loop until the control's pass (a large text's colouring,
// paste or block command) is over; false when it does not end in time.
bool waitForPass(const srcText& control, int timeoutMs = 30000);

// A control shown on the offscreen screen whose keyword files come from a
// folder of the test's own: blue "*int*char*void*return*both*", black
// "*printf*both*", unless a test writes others.
class ControlFixture {
public:
    ControlFixture();
    void writeKeywordFile(const QString& name, const QByteArray& contents);
    QString writeFile(const QString& name, const QByteArray& contents);
    // Text in C mode, coloured as a whole (the pass over), caret at 0.
    void setColouredC(const QString& text);
    editor::RichTextBox& box() { return *control->RTFBox(); }

    QTemporaryDir dir;
    std::unique_ptr<srcText> control;
};

} // namespace editor_test
