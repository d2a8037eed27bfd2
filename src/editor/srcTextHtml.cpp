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

} // namespace

void srcText::UpdateHtmlTypingContext() {
    const int caret = rtfMain->selStart();
    const QString text = rtfMain->text();
    const editor::HtmlTypingContext context =
        editor::htmlTypingContext(QStringView(text).left(caret));
    iContext = context.context;
    if (context.context == TypingContext::InsideTag)
        bInQuote = context.inQuote;
    if (context.typingColour >= 0 && rtfMain->selLength() == 0)
        rtfMain->setSelColor(context.typingColour);
}

// The attribute values between the 1-based positions a and b.
void srcText::ColourTagAttributes(int a, int b) {
    const QString text = rtfMain->text();
    for (const auto& [start, length] : editor::tagAttributeValues(text, a, b)) {
        rtfMain->setSelection(start, start + length);
        rtfMain->setSelColor(editor::kHtmlText);
    }
}

bool srcText::htmlKeyDown(int keyCode, int shift) {
    if (m_Mode != LanguageMode::HTML)
        return false;
    bGtTyped = bLtTyped = bBracketDeleted = false;
    if (keyCode == kGreaterKey && shift == editor::ShiftKey) {
        bGtTyped = true;
    } else if (keyCode == kLessKey && shift == editor::ShiftKey) {
        // The text from here to the next ">" becomes a tag's inside.
        bLtTyped = true;
        const QScopedValueRollback<bool> colouring(bColouring, true);
        SaveCursorPos();
        const int caret = rtfMain->selStart();
        const int close = rtfMain->findForward(QStringLiteral(">"), caret);
        BeginUpdate();
        if (close >= 0) {
            rtfMain->setSelection(caret, close + 1);
            rtfMain->setSelColor(editor::kHtmlTag);
            ColourTagAttributes(caret + 1, close + 1);
        }
        RestoreCursorPos();
        rtfMain->setSelLength(0);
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
        const int open = std::max(0, rtfMain->findBackward(QStringLiteral("<"), caret));
        colourTypedTag(open, caret);
        const int next = rtfMain->findForward(QStringLiteral("<"), caret);
        rtfMain->setSelection(caret, next);
        rtfMain->setSelColor(editor::kHtmlText);
        RestoreCursorPos();
        EndUpdate();
    } else if (keyCode == kLessKey && bLtTyped) {
        // A tag was opened: from the typed "<" to the next ">".
        const QScopedValueRollback<bool> colouring(bColouring, true);
        SaveCursorPos();
        BeginUpdate();
        rtfMain->setSelColor(editor::kHtmlText);
        const int close = rtfMain->findForward(QStringLiteral(">"), caret);
        colourTypedTag(std::max(0, caret - 1), close < 0 ? rtfMain->textLength() : close + 1);
        RestoreCursorPos();
        EndUpdate();
    } else if ((keyCode == editor::VkBack || keyCode == editor::VkDelete) && bBracketDeleted) {
        recolourAroundDeletedBracket();
    }
    bGtTyped = bLtTyped = bBracketDeleted = false;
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
        rtfMain->setSelection(caret, rtfMain->findForward(QStringLiteral("<"), caret));
        rtfMain->setSelColor(editor::kHtmlText);
        const int close = rtfMain->findBackward(QStringLiteral(">"), caret);
        rtfMain->setSelection(close + 1, caret);
        rtfMain->setSelColor(editor::kHtmlText);
        RestoreCursorPos();
        EndUpdate();
    } else if (iContext == TypingContext::InsideTag) {
        SaveCursorPos();
        BeginUpdate();
        const int open = std::max(0, rtfMain->findBackward(QStringLiteral("<"), caret));
        const int close = rtfMain->findForward(QStringLiteral(">"), caret);
        rtfMain->setSelection(open, close < 0 ? -1 : close + 1);
        rtfMain->setSelColor(editor::kHtmlTag);
        ColourTagAttributes(open + 1, close < 0 ? rtfMain->textLength() : close + 1);
        RestoreCursorPos();
        EndUpdate();
    }
}
