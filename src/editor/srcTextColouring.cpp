// The colouring of srcText: whole-document passes through the hidden box,
// the line re-colouring when the caret leaves an edited line, the typing
// colour and the block-comment delimiters typed or deleted.
#include "editor/KeyCodes.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"

#include <QApplication>
#include <QCoreApplication>
#include <algorithm>

using editor::RichTextBox;

namespace {

// How often a scan lets the user interface run.
const int yieldIntervalMs = 5;

bool isCLikeMode(int mode) {
    return mode == 2 || mode == 3 || mode == 6;
}

} // namespace

bool srcText::isCLike() const {
    return isCLikeMode(m_Mode);
}

bool srcText::yieldAndCancelled() {
    if (--yieldCountdown <= 0) {
        yieldCountdown = 64;
        if (!yieldClock.isValid() || yieldClock.elapsed() >= yieldIntervalMs) {
            QCoreApplication::processEvents();
            yieldClock.start();
        }
    }
    return m_CancelColour;
}

void srcText::ColourDocument(int nType) {
    if (nType == 8)
        return;
    rtfMain->setReadOnly(true);
    bColouring = true;
    rtfTemp.setText(rtfMain->text());
    setMode(nType);
    ColourTempBox(true);
    rtfTemp.setSelection(0, rtfTemp.length());
    BeginUpdate();
    SaveCursorPos();
    rtfMain->selectAll();
    rtfMain->replaceSelection(rtfTemp.selectionDocument());
    RestoreCursorPos();
    lLastPos = rtfMain->selStart() + rtfMain->selLength();
    lLastLine = rtfMain->lineFromChar(lLastPos);
    EndUpdate();
    bColouring = false;
    bLineDirty = false;
    rtfTemp.clear();
}

void srcText::ColourTempBox(bool bWhole) {
    switch (m_Mode) {
    case 0:
    case 4:
        ColorizeWordsVB();
        break;
    case 5:
        ColorizeWordsPerl();
        break;
    case 1:
        if (bWhole) // the HTML engine colours whole passes only
            ColorizeWordsHTML();
        break;
    case 2:
    case 3:
    case 6:
        ColorizeWordsC();
        break;
    default:
        break;
    }
}

void srcText::PrepareTempBox() {
    if (!bLineMode && !bBusy) {
        tmrUpdate.start();
        emit ProgressStart();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    rtfTemp.setSelection(0, -1);
    rtfTemp.setColour(0, rtfTemp.length(), m_Colour_Text);
}

void srcText::tmrUpdate_Timer() {
    if (scan.length > 0)
        emit ProgressChange(int(scan.position * 100 / scan.length));
}

void srcText::ColorizeWordsC() {
    PrepareTempBox();
    editor::colorizeWordsC(rtfTemp, sBlackWords, sBlueWords,
                           {m_Colour_Comment, m_Colour_Keyword, m_Colour_Text}, scan,
                           [this] { return yieldAndCancelled(); });
    if (!bLineMode) {
        tmrUpdate.stop();
        emit ProgressComplete();
    }
    rtfTemp.setSelStart(0);
    QApplication::restoreOverrideCursor();
    m_CancelColour = false;
}

void srcText::RecolourCurrentLine() {
    const QString line = SelectCurrentLine(*rtfMain);
    rtfTemp.setText(line);
    if (!line.isEmpty()) {
        bLineMode = true;
        ColourTempBox(false);
        bLineMode = false;
        rtfTemp.setSelection(0, -1);
        // The line keeps its text unless the engine changed a spelling; only
        // what changed is applied, in the step of the edit it belongs to.
        rtfMain->replaceSelection(rtfTemp.selectionDocument());
        rtfTemp.clear();
    }
    RestoreCursorPos();
    bLineDirty = false;
    EndUpdate();
}

QString srcText::SelectCurrentLine(RichTextBox& box) {
    box.setSelLength(0);
    const int caret = box.selStart();
    const int line = box.lineFromChar(caret);
    int start = box.lineIndex(line);
    if (m_Mode != 0 && m_Mode != 4 && m_Mode != 5) {
        const int p = rtfMain->selStart();
        const int o = box.findBackward(QStringLiteral("/*"), p) + 1; // 1-based, 0 none
        int e = -1;
        if (o != 0)
            e = box.findForward(QStringLiteral("*/"), o - 1) + 1; // 0 when none
        if (p + 1 < e) { // the caret is inside that comment: colour it whole
            const int length = e == o + 1 ? box.textLength() - (o - 1) : e + 1 - (o - 1);
            box.setSelection(o - 1, o - 1 + length);
            return box.selText();
        }
        if (start < e)
            start = e + 1;
    }
    // The rest of the line from there, without its line break.
    const int lineEnd = box.lineIndex(line) + box.lineLength(box.lineIndex(line));
    box.setSelection(start, std::max(start, lineEnd));
    return box.selText();
}

void srcText::rtfMain_Change() {
    m_Modified = true;
    if (iContext != 2)
        bLineDirty = true;
}

void srcText::rtfMain_SelChange() {
    if (bColouring || bBusy)
        return;
    emit SelChange();
    // HTML lines have no line engine: a round trip would take their colours.
    if (m_Mode == 7 || m_Mode == 8 || m_Mode == 1)
        return;
    SaveCursorPos();
    if (!bLineDirty) {
        lLastPos = rtfMain->selStart() + rtfMain->selLength();
        lLastLine = rtfMain->lineFromChar(lLastPos);
        return;
    }
    bColouring = true;
    const int oldLine = rtfMain->lineFromChar(lLastPos);
    const int newLine = rtfMain->lineFromChar(rtfMain->selStart() + rtfMain->selLength());
    // Moves within the edited line keep it dirty, so leaving it later
    // still re-colours it.
    const bool leftLine = newLine != oldLine;
    if (leftLine) {
        BeginUpdate();
        rtfMain->setSelStart(std::min(lLastPos, rtfMain->textLength()));
        UpdateTypingContext();
        if (isCLike() && iContext == 2) {
            RestoreCursorPos();
            EndUpdate();
        } else {
            yieldAndCancelled();
            RecolourCurrentLine();
        }
    }
    lLastPos = rtfMain->selStart() + rtfMain->selLength();
    lLastLine = rtfMain->lineFromChar(lLastPos);
    bColouring = false;
    if (leftLine)
        bLineDirty = false;
}

void srcText::UpdateTypingContext() {
    if (m_Mode == 1)
        UpdateHtmlTypingContext();
    if (!isCLike())
        return;
    const int start = rtfMain->selStart();
    const int open = rtfMain->findBackward(QStringLiteral("/*"), start + rtfMain->selLength());
    const int close = rtfMain->findBackward(QStringLiteral("*/"), start);
    const bool empty = rtfMain->selLength() == 0;
    if (close < open) {
        iContext = 2;
        if (empty && rtfMain->selColor() != m_Colour_Comment)
            rtfMain->setSelColor(m_Colour_Comment);
    } else {
        iContext = 3;
        if (empty && rtfMain->selColor() != 0)
            rtfMain->setSelColor(0);
    }
}

// --- block-comment delimiters while typing ---

void srcText::trackDelimiterKeyDown(int keyCode, int shift) {
    if (!isCLike() || shift != 0)
        return;
    const int p = rtfMain->selStart();
    auto pairAt = [this](int zeroBased) {
        return QString(rtfMain->charAt(zeroBased)) + rtfMain->charAt(zeroBased + 1);
    };
    if (keyCode == editor::VkBack || keyCode == editor::VkDelete) {
        const int k = keyCode == editor::VkBack ? p : p + 1; // 1-based, removed character
        const QChar c = rtfMain->charAt(k - 1);
        if (c == QLatin1Char('/')) {
            if (pairAt(k - 1) == QLatin1String("/*")) {
                bDelimChanged = true;
                lDelimPos = k - 1;
            } else if (k >= 2 && pairAt(k - 2) == QLatin1String("*/")) {
                bDelimChanged = bCloseDelim = true;
                lDelimPos = k - 2;
            }
        } else if (c == QLatin1Char('*')) {
            if (k >= 2 && pairAt(k - 2) == QLatin1String("/*")) {
                bDelimChanged = true;
                lDelimPos = k - 2;
            } else if (pairAt(k - 1) == QLatin1String("*/")) {
                bDelimChanged = bCloseDelim = true;
                lDelimPos = k - 1;
            }
        }
        return;
    }
    if (keyCode == editor::VkReturn || keyCode == editor::VkTab || p == 0)
        return;
    const QString around = pairAt(p - 1);
    if (around == QLatin1String("/*") || around == QLatin1String("*/")) {
        bDelimChanged = true;
        lDelimPos = p - 1;
        bCloseDelim = around == QLatin1String("*/");
    }
}

void srcText::rtfMain_KeyPress(int& KeyAscii) {
    if (!isCLike() || iContext != 2)
        return;
    const int p = rtfMain->selStart();
    if ((KeyAscii == '*' && rtfMain->charAt(p) == QLatin1Char('/')) ||
        (KeyAscii == '/' && rtfMain->charAt(p - 1) == QLatin1Char('*'))) {
        bDelimChanged = true;
        bCloseDelim = false;
        lDelimPos = p + 2;
    }
}

void srcText::rtfMain_KeyUp(int& KeyCode, int& Shift) {
    emit KeyUp(KeyCode, Shift);
    if (m_Mode == 1)
        htmlKeyUp(KeyCode);
    if (!isCLike())
        return;
    const int previous = iContext;
    UpdateTypingContext();
    // Something was deleted inside a comment; a delimiter the key removed
    // was already noted at key down and keeps its own range.
    if (previous == 2 && bDeleteKey && !bDelimChanged) {
        const int p = rtfMain->selStart();
        const QString around = QString(rtfMain->charAt(p - 1)) + rtfMain->charAt(p);
        bDelimChanged = true;
        bCloseDelim = false;
        lDelimPos = around == QLatin1String("/*") || around == QLatin1String("*/") ? p + 2 : p;
    }
    if (bDelimChanged)
        recolourDelimiterRange();
    if (previous == 3 && iContext == 2)
        colourOpenedComment();
    clearKeyFlags();
}

void srcText::recolourDelimiterRange() {
    bColouring = true;
    BeginUpdate();
    SaveCursorPos();
    const int close = rtfMain->findForward(QStringLiteral("*/"), lDelimPos + 1);
    rtfMain->setSelection(lDelimPos, close < 0 ? -1 : close + 2);
    if (bCloseDelim) {
        rtfMain->setSelColor(m_Colour_Comment);
    } else if (iContext == 3) {
        rtfTemp.setText(rtfMain->selText());
        ColorizeWordsC();
        rtfTemp.setSelection(0, -1);
        rtfMain->replaceSelection(rtfTemp.selectionDocument());
        rtfTemp.clear();
    }
    RestoreCursorPos();
    EndUpdate();
    bLineDirty = false;
    bColouring = false;
}

void srcText::colourOpenedComment() {
    const int p = rtfMain->selStart();
    int start;
    if (p < 3)
        start = 0;
    else if (QString(rtfMain->charAt(p - 2)) + rtfMain->charAt(p - 1) == QLatin1String("/*"))
        start = p - 2;
    else if (QString(rtfMain->charAt(p - 1)) + rtfMain->charAt(p) == QLatin1String("/*"))
        start = p - 1;
    else
        return;
    bColouring = true;
    BeginUpdate();
    const int close = rtfMain->findForward(QStringLiteral("*/"), p);
    SaveCursorPos();
    rtfMain->setSelection(start, close < 0 ? -1 : close + 2);
    rtfMain->setSelColor(m_Colour_Comment);
    RestoreCursorPos();
    bColouring = false;
    EndUpdate();
}
