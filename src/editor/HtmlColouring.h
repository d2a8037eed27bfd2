#pragma once

#include "editor/CColouring.h"
#include "editor/LanguageModes.h"

#include <QPair>
#include <QStringView>
#include <QVector>

namespace editor {

// HTML's fixed colours.
constexpr qint64 kHtmlTag = 0xBF0000;     // from "<" to ">", dark blue
constexpr qint64 kHtmlText = 0;           // attribute values and text between tags
constexpr qint64 kHtmlComment = 0x7F7F7F; // "<!--" to "-->", grey
constexpr qint64 kHtmlScript = 0x80;      // a script element's body, dark red

// Colours HTML on the hidden box: tags, attribute values, the text between
// tags, comments (to the end of the text when one is never closed) and
// script bodies. A text without any "<" takes the text colour.
void colorizeWordsHTML(ScratchBox& box, qint64 textColour, ScanProgress& progress,
                       const CancelRequested& cancelRequested);

// Where the caret is, from the text before it.
struct HtmlTypingContext {
    TypingContext context = TypingContext::OutsideTag;
    bool inQuote = false;     // inside a tag, within a quoted attribute value
    qint64 typingColour = -1; // for an empty selection; -1 leaves it alone
};
HtmlTypingContext htmlTypingContext(QStringView textBeforeCaret);

// The attribute values of the tag text from 1-based position a to b, as
// 0-based (start, length) ranges: after each "=" up to its closing quote or
// apostrophe, or the next blank when the value is unquoted.
QVector<QPair<int, int>> tagAttributeValues(const QString& text, int a, int b);

} // namespace editor
