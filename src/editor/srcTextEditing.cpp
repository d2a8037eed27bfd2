// Editing assistance of srcText: the key table, automatic indentation, the
// block commands and the coloured, re-indented insertion.
#include "editor/KeyCodes.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"

#include <QApplication>
#include <QCoreApplication>

using editor::RichTextBox;

bool srcText::isCommentMarkerMode() const {
    return m_Mode == 0 || m_Mode == 4 || m_Mode == 5;
}

QString srcText::indentStep() const {
    return isCommentMarkerMode() ? QString(m_IndentValue, QLatin1Char(' ')) : QStringLiteral("\t");
}

void srcText::clearKeyFlags() {
    bDeleteKey = bDelimChanged = bCloseDelim = false;
    lDelimPos = 0;
}

void srcText::rtfMain_KeyDown(int& KeyCode, int& Shift) {
    int keyCode = KeyCode;
    int shift = Shift;
    emit KeyDown(keyCode, shift); // the host's value steers us, not the box
    if (editor::isNavigationKey(keyCode))
        return;
    clearKeyFlags();
    UpdateTypingContext();
    if ((keyCode == editor::VkBack || keyCode == editor::VkDelete) && shift == 0)
        bDeleteKey = true;
    trackDelimiterKeyDown(keyCode, shift);
    if (htmlKeyDown(keyCode, shift) || handleEditingKey(keyCode, shift))
        KeyCode = 0;
}

// The control's own keys; true when the key must not reach the box.
bool srcText::handleEditingKey(int keyCode, int shift) {
    if (shift == editor::CtrlKey) {
        switch (keyCode) {
        case editor::VkV:
            Paste();
            return true;
        case editor::VkC:
            Copy();
            return true;
        case editor::VkX:
            Cut();
            return true;
        default:
            return false;
        }
    }
    if (keyCode == editor::VkTab && isCommentMarkerMode()) {
        if (shift == editor::ShiftKey) {
            Outdent();
            return true;
        }
        if (shift == 0) {
            if (rtfMain->selLength() > 0)
                Indent();
            else
                rtfMain->setSelText(QString(m_IndentValue, QLatin1Char(' ')));
            return true;
        }
        return false;
    }
    if (keyCode == editor::VkReturn && shift == 0 && m_Mode != 7 && m_Mode != 8 && m_AutoIndent) {
        autoIndentEnter();
        return true;
    }
    if (keyCode == editor::VkBack && shift == 0 && isCommentMarkerMode())
        return backspaceOverIndent();
    return false;
}

void srcText::autoIndentEnter() {
    bColouring = true;
    const QString line = GetCurrentLine(*rtfMain);
    const QString indent = GetIndent(line);
    if (FindPrefix(1, QString(), line) == -1)
        bColouring = false; // the finished line gets re-coloured on the move
    rtfMain->beginEditStep();
    rtfMain->setSelText(QStringLiteral("\r\n") + indent);
    rtfMain->endEditStep();
    bColouring = false;
    emit SelChange();
}

bool srcText::backspaceOverIndent() {
    const int p = rtfMain->selStart();
    if (rtfMain->selLength() != 0 || p < m_IndentValue)
        return false;
    int lineStart = 0;
    GetCurrentLineAndStart(*rtfMain, lineStart);
    if (p - (lineStart - 1) < m_IndentValue)
        return false;
    for (int i = p - m_IndentValue; i < p; ++i)
        if (rtfMain->charAt(i) != QLatin1Char(' '))
            return false;
    bColouring = true;
    rtfMain->setUpdateLocked(true);
    rtfMain->setSelection(p - m_IndentValue, p);
    rtfMain->setSelText(QString());
    rtfMain->setUpdateLocked(false);
    bColouring = false;
    return true;
}

QString srcText::GetIndent(const QString& strLine) {
    int n = 0;
    while (n < strLine.size() &&
           (strLine[n] == QLatin1Char(' ') || strLine[n] == QLatin1Char('\t')))
        ++n;
    return strLine.left(n);
}

int srcText::FindPrefix(int start, const QString& prefix, const QString& text) const {
    const int n = std::max(1, int(prefix.size()));
    const QString& t = text.isEmpty() ? rtfTemp.text() : text;
    for (int position = start;; ++position) {
        if (position > t.size())
            return -2;
        const QString chunk = t.mid(position - 1, n);
        if (chunk == prefix)
            return position - start + 1;
        if (chunk != QLatin1String(" ") && chunk != QLatin1String("\t"))
            return -1;
    }
}

void srcText::ExtendSelectionToLineStart() {
    const int start = rtfMain->selStart();
    const int length = rtfMain->selLength();
    const int lineStart = rtfMain->lineIndex(rtfMain->lineFromChar(start));
    rtfMain->setSelection(lineStart, start + length);
    yieldAndCancelled();
}

QString srcText::GetCurrentLine(RichTextBox& box) const {
    int lineStart = 0;
    return GetCurrentLineAndStart(box, lineStart);
}

QString srcText::GetCurrentLineAndStart(RichTextBox& box, int& lineStart) const {
    const int line = box.lineFromChar(box.selStart());
    const int start = box.lineIndex(line);
    lineStart = start + 1;
    QString text;
    const int length = box.lineLength(start);
    for (int i = 0; i < length; ++i)
        text += box.charAt(start + i);
    return text;
}

// --- block commands ---

void srcText::InsertBlock(const QString& strString) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    rtfMain->setRedraw(false);
    bColouring = true;
    rtfMain->beginEditStep();
    ExtendSelectionToLineStart();
    rtfTemp.setDocument(rtfMain->selDocument());
    // Every line start, also that of an empty last line after a final break.
    for (int at = 0;;) {
        rtfTemp.insert(at, strString);
        const int lineBreak = rtfTemp.text().indexOf(QLatin1String("\r\n"), at);
        if (lineBreak < 0)
            break;
        at = lineBreak + 2;
    }
    rtfTemp.setSelection(0, -1);
    const int blockStart = rtfMain->selStart();
    rtfMain->replaceSelection(rtfTemp.selectionDocument());
    rtfMain->setSelection(blockStart, rtfMain->selStart());
    if (!strString.isEmpty() && (strString == sCommentMarker || strString == QLatin1String("//")) &&
        (m_Mode == 0 || m_Mode == 2 || m_Mode == 3 || m_Mode == 4 || m_Mode == 5 || m_Mode == 6)) {
        // The comment runs to the end of the last line, also when the
        // selection ended inside it.
        const int blockEnd = rtfMain->selStart() + rtfMain->selLength();
        const int lastLine = rtfMain->lineIndex(rtfMain->lineFromChar(blockEnd));
        rtfMain->setSelection(blockStart, lastLine + rtfMain->lineLength(lastLine));
        rtfMain->setSelColor(m_Colour_Comment);
        rtfMain->setSelection(blockStart, blockEnd);
    }
    rtfMain->endEditStep();
    rtfTemp.clear();
    rtfMain->setRedraw(true);
    Refresh();
    QApplication::restoreOverrideCursor();
    bLineDirty = true;
    bColouring = false;
}

void srcText::RemoveBlock(const QString& prefix) {
    bColouring = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BeginUpdate();
    rtfMain->beginEditStep();
    ExtendSelectionToLineStart();
    rtfTemp.setDocument(rtfMain->selDocument());
    const QString indentSpaces(m_IndentValue, QLatin1Char(' '));
    bool removed = false;
    for (int at = 0;;) {
        if (prefix == indentSpaces) {
            if (rtfTemp.text().mid(at, prefix.size()) == prefix) {
                rtfTemp.remove(at, int(prefix.size()));
                removed = true;
            }
        } else {
            const int k = FindPrefix(at + 1, prefix);
            if (k >= 0) {
                rtfTemp.remove(at + k - 1, int(prefix.size()));
                removed = true;
            }
        }
        const int lineBreak = rtfTemp.text().indexOf(QLatin1String("\r\n"), at);
        if (lineBreak < 0)
            break;
        at = lineBreak + 2;
    }
    if ((prefix == sCommentMarker || prefix == QLatin1String("//")) && removed)
        ColourTempBox(false);
    rtfTemp.setSelection(0, -1);
    const int blockStart = rtfMain->selStart();
    rtfMain->replaceSelection(rtfTemp.selectionDocument());
    rtfMain->setSelection(blockStart, rtfMain->selStart());
    rtfTemp.clear();
    rtfMain->endEditStep();
    EndUpdate();
    QApplication::restoreOverrideCursor();
    bColouring = false;
    bLineDirty = true;
}

void srcText::CommentBlock() {
    if (isCommentMarkerMode())
        InsertBlock(sCommentMarker);
    else if (isCLike())
        InsertBlock(QStringLiteral("//"));
}

void srcText::UncommentBlock() {
    if (isCommentMarkerMode())
        RemoveBlock(sCommentMarker);
    else if (isCLike())
        RemoveBlock(QStringLiteral("//"));
}

void srcText::Indent() {
    InsertBlock(indentStep());
}

void srcText::Outdent() {
    RemoveBlock(indentStep());
}

// --- insertion ---

void srcText::InsertCode(QString strCode, bool, bool) {
    UpdateTypingContext();
    m_Modified = true;
    bLineDirty = true;
    if (m_Mode == 7) {
        rtfMain->setSelText(strCode);
        return;
    }
    bColouring = true;
    BeginUpdate();
    rtfMain->beginEditStep();
    SaveCursorPos();
    if (isCLike() && iContext == 2) {
        // Inside a block comment: the comment's start goes in again with the
        // code, so the code is coloured as part of the comment.
        const int open = rtfMain->findBackward(QStringLiteral("/*"), rtfMain->selStart() + 1);
        if (open >= 0) {
            rtfMain->setSelection(open, lSavedStart);
            strCode = rtfMain->selText() + strCode;
            rtfMain->setSelText(QString());
            rtfMain->setSelection(open, open + lSavedLength); // what was selected
        }
    }
    rtfTemp.setText(strCode);
    ColourTempBox(true);
    rtfTemp.setSelection(0, -1);
    const int a = rtfMain->selStart();
    rtfMain->replaceSelection(rtfTemp.selectionDocument());
    lSavedStart = rtfMain->selStart();
    rtfMain->setSelection(a, lSavedStart);
    // Re-indent: every inserted line gets the indentation of the line the
    // insertion began in.
    const QString indent = GetIndent(GetCurrentLine(*rtfMain));
    InsertBlock(indent);
    bColouring = true;
    lSavedStart = rtfMain->selStart() + rtfMain->selLength();
    lSavedLength = 0;
    UpdateTypingContext();
    if (m_Mode != 1 && !indent.isEmpty()) {
        // The first line had that indentation already: take the copy away.
        const int lineStart = rtfMain->lineIndex(rtfMain->lineFromChar(a));
        QString head;
        for (int i = 0; i < indent.size(); ++i)
            head += rtfMain->charAt(lineStart + i);
        if (head == indent) {
            rtfMain->setSelection(lineStart, lineStart + int(indent.size()));
            rtfMain->setSelText(QString());
            lSavedStart -= int(indent.size());
        }
    }
    if (isCLike() && iContext == 2) {
        rtfMain->setSelStart(lSavedStart);
        const int open = rtfMain->findBackward(QStringLiteral("/*"), lSavedStart + 1);
        const int close = rtfMain->findForward(QStringLiteral("*/"), lSavedStart);
        if (open >= 0) {
            rtfMain->setSelection(open, close < 0 ? -1 : close + 2);
            rtfMain->setSelColor(m_Colour_Comment);
        }
    }
    rtfMain->endEditStep();
    RestoreCursorPos();
    bLineDirty = true;
    bColouring = false;
    lLastPos = rtfMain->selStart() + rtfMain->selLength();
    lLastLine = rtfMain->lineFromChar(lLastPos);
    EndUpdate();
    rtfTemp.clear();
}
