// The HTML typing aids of srcText: the caret's context, and the tag colours
// kept up while "<", ">", the double quote and the deleting keys are typed.
#include "editor/HtmlColouring.h"
#include "editor/KeyCodes.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"

#include <QScopedValueRollback>

using editor::LanguageMode;
using editor::TypingContext;

namespace {

// US-layout codes of the keys that type "<", ">" and the double quote (with
// Shift); the box reports them by the character typed on any layout.
constexpr int kLessKey = 188;
constexpr int kGreaterKey = 190;
constexpr int kQuoteKey = 50;

bool isBracket(QChar c) {
    return c == QLatin1Char('<') || c == QLatin1Char('>');
}

// How far the typing aids look from the caret, so that a key costs the same
// in any size of page.
constexpr int kReach = 8 * 1024;

} // namespace

QString srcText::htmlTextBetween(int from, int to) const {
    from = std::max(0, from);
    to = std::min(to, rtfMain->textLength());
    if (to <= from)
        return QString();
    QString text = rtfMain->documentText(rtfMain->toDocPos(from), rtfMain->toDocPos(to));
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

int srcText::htmlFindForward(QChar c, int from) const {
    const int at = int(htmlTextBetween(from, from + kReach).indexOf(c));
    return at < 0 ? -1 : from + at;
}

int srcText::htmlFindBackward(QChar c, int before) const {
    const int from = std::max(0, before - kReach);
    const int at = int(htmlTextBetween(from, before).lastIndexOf(c));
    return at < 0 ? -1 : from + at;
}

void srcText::UpdateHtmlTypingContext() {
    const int caret = rtfMain->selStart();
    const editor::HtmlTypingContext context =
        editor::htmlTypingContext(htmlTextBetween(caret - kReach, caret));
    iContext = context.context;
    if (context.context == TypingContext::InsideTag)
        bInQuote = context.inQuote;
    if (context.typingColour >= 0 && rtfMain->selLength() == 0)
        rtfMain->setSelColor(context.typingColour);
}

// The attribute values between the 1-based positions a and b.
void srcText::ColourTagAttributes(int a, int b) {
    const int from = std::max(0, a - 1);
    const QString text = htmlTextBetween(from, b);
    for (const auto& [start, length] : editor::tagAttributeValues(text, a - from, b - from)) {
        rtfMain->setSelection(from + start, from + start + length);
        rtfMain->setSelColor(editor::kHtmlText);
    }
}

bool srcText::htmlKeyDown(int keyCode, int shift) {
    if (m_Mode != LanguageMode::HTML)
        return false;
    if (keyCode == kGreaterKey && shift == editor::ShiftKey) {
        bGtTyped = true;
    } else if (keyCode == kLessKey && shift == editor::ShiftKey) {
        // The text from here to the next ">" becomes a tag's inside.
        bLtTyped = true;
        const QScopedValueRollback<bool> colouring(bColouring, true);
        SaveCursorPos();
        // What is typed replaces the selection, as with any key.
        const int caret = rtfMain->selStart() + rtfMain->selLength();
        const int close = htmlFindForward(QLatin1Char('>'), caret);
        BeginUpdate();
        if (close >= 0) {
            rtfMain->setSelection(caret, close + 1);
            rtfMain->setSelColor(editor::kHtmlTag);
            ColourTagAttributes(caret + 1, close + 1);
        }
        RestoreCursorPos();
        if (iContext == TypingContext::OutsideTag)
            rtfMain->setSelColor(editor::kHtmlTag);
        else if (iContext == TypingContext::InsideScript)
            rtfMain->setSelColor(editor::kHtmlScript);
        EndUpdate();
    } else if (keyCode == kQuoteKey && shift == editor::ShiftKey &&
               iContext == TypingContext::InsideTag) {
        if (bInQuote) {
            // The closing quote, in the value's colour; the tag goes on after it.
            rtfMain->setSelText(QStringLiteral("\""));
            rtfMain->setSelColor(editor::kHtmlTag);
            bInQuote = false;
            return true;
        }
        rtfMain->setSelColor(editor::kHtmlText);
        bInQuote = true;
    } else if (keyCode == editor::VkBack || keyCode == editor::VkDelete) {
        const int caret = rtfMain->selStart();
        bBracketDeleted = caret == 0 || isBracket(rtfMain->charAt(caret - 1)) ||
                          isBracket(rtfMain->charAt(caret));
    }
    return false;
}

// A flag is cleared by the key up of the key that set it: Shift may come up
// before the ">" key.
void srcText::clearHtmlKeyFlag(int keyCode) {
    if (keyCode == kGreaterKey)
        bGtTyped = false;
    else if (keyCode == kLessKey)
        bLtTyped = false;
    else if (keyCode == editor::VkBack || keyCode == editor::VkDelete)
        bBracketDeleted = false;
}

void srcText::htmlKeyUp(int keyCode) {
    // The key's character is in the text now.
    UpdateHtmlTypingContext();
    const int caret = rtfMain->selStart();
    if (keyCode == kGreaterKey && iContext == TypingContext::OutsideTag && bGtTyped) {
        // A tag was closed: it, and the text after it up to the next tag.
        const QScopedValueRollback<bool> colouring(bColouring, true);
        SaveCursorPos();
        BeginUpdate();
        rtfMain->setSelColor(editor::kHtmlText);
        const int open = std::max(0, htmlFindBackward(QLatin1Char('<'), caret));
        colourTypedTag(open, caret);
        const int next = htmlFindForward(QLatin1Char('<'), caret);
        rtfMain->setSelection(caret,
                              next < 0 ? std::min(rtfMain->textLength(), caret + kReach) : next);
        rtfMain->setSelColor(editor::kHtmlText);
        RestoreCursorPos();
        EndUpdate();
    } else if (keyCode == kLessKey && bLtTyped) {
        // A tag was opened: from the typed "<" to the next ">".
        const QScopedValueRollback<bool> colouring(bColouring, true);
        SaveCursorPos();
        BeginUpdate();
        rtfMain->setSelColor(editor::kHtmlText);
        const int close = htmlFindForward(QLatin1Char('>'), caret);
        colourTypedTag(std::max(0, caret - 1),
                       close < 0 ? std::min(rtfMain->textLength(), caret + kReach) : close + 1);
        RestoreCursorPos();
        EndUpdate();
    } else if ((keyCode == editor::VkBack || keyCode == editor::VkDelete) && bBracketDeleted) {
        recolourAroundDeletedBracket();
    }
    clearHtmlKeyFlag(keyCode);
}

// A tag's range in the tag colour with its attribute values in the text colour.
void srcText::colourTypedTag(int from, int to) {
    rtfMain->setSelection(from, to);
    rtfMain->setSelColor(editor::kHtmlTag);
    ColourTagAttributes(from + 1, to);
}

void srcText::recolourAroundDeletedBracket() {
    const QScopedValueRollback<bool> colouring(bColouring, true);
    const int caret = rtfMain->selStart();
    if (iContext == TypingContext::OutsideTag) {
        SaveCursorPos();
        BeginUpdate();
        const int next = htmlFindForward(QLatin1Char('<'), caret);
        rtfMain->setSelection(caret,
                              next < 0 ? std::min(rtfMain->textLength(), caret + kReach) : next);
        rtfMain->setSelColor(editor::kHtmlText);
        const int close = htmlFindBackward(QLatin1Char('>'), caret);
        rtfMain->setSelection(close + 1, caret);
        rtfMain->setSelColor(editor::kHtmlText);
        RestoreCursorPos();
        EndUpdate();
    } else if (iContext == TypingContext::InsideTag) {
        SaveCursorPos();
        BeginUpdate();
        const int open = std::max(0, htmlFindBackward(QLatin1Char('<'), caret));
        const int close = htmlFindForward(QLatin1Char('>'), caret);
        const int end = close < 0 ? std::min(rtfMain->textLength(), caret + kReach) : close + 1;
        rtfMain->setSelection(open, end);
        rtfMain->setSelColor(editor::kHtmlTag);
        ColourTagAttributes(open + 1, end);
        RestoreCursorPos();
        EndUpdate();
    }
}
