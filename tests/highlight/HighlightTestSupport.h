#pragma once

#include "editor/RtfCodec.h"
#include "highlight/HighlightColours.h"

#include <QString>
#include <functional>
#include <ostream>
#include <string>

// Readable values in the test messages.
inline std::ostream& operator<<(std::ostream& os, const QString& s) {
    return os << s.toStdString();
}
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace highlight_test {

// Slots in colours of their own, so that reading back tells every class apart.
constexpr qint64 kKeyword = 0x11, kFunction = 0x22, kComment = 0x33, kPlain = 0x55,
                 kOperator = 0x66;
highlight::HighlightColours distinctColours();

// A case's description as a test name: letters and digits, "_" for the rest.
std::string testName(const char* description);

// The RTF the editor's writer gives for a text in one run.
QString rtfOfText(const QString& text, qint64 colour = -1);

// The words of each line of a document with the class their colour gives:
// "int:K x:P =:O", lines joined by " / "; a word in several colours lists
// one letter per character (K keyword, F function, C comment, P plain,
// O operator, 0 black, a automatic).
std::string classes(const rtf::Document& document);
// The same with letters of the caller's choice.
std::string classes(const rtf::Document& document, const std::function<char(qint64)>& letter);

} // namespace highlight_test
