// The engines of srcText's other language modes on the hidden box: VB and
// VBScript, Perl and HTML (Java and JavaScript use the C engine).
#include "editor/HtmlColouring.h"
#include "editor/PerlColouring.h"
#include "editor/VBColouring.h"
#include "editor/srcText.h"

#include <QApplication>

void srcText::runWordEngine(const std::function<void()>& engine) {
    PrepareTempBox();
    engine();
    if (!bLineMode) {
        tmrUpdate.stop();
        emit ProgressComplete();
    }
    rtfTemp.setSelStart(0);
    QApplication::restoreOverrideCursor();
    m_CancelColour = false;
}

void srcText::ColorizeWordsVB() {
    m_CancelColour = false; // a cancel asked for before the pass is dropped
    runWordEngine([this] {
        editor::colorizeWordsVB(rtfTemp, sBlackWords, sBlueWords,
                                {m_Colour_Comment, m_Colour_Keyword, m_Colour_Text},
                                m_IgnoreVBHeader, scan, [this] { return yieldAndCancelled(); });
    });
}

void srcText::ColorizeWordsPerl() {
    runWordEngine([this] {
        editor::colorizeWordsPerl(rtfTemp, sBlackWords, sBlueWords,
                                  {m_Colour_Comment, m_Colour_Keyword, m_Colour_Text}, scan,
                                  [this] { return yieldAndCancelled(); });
    });
}

void srcText::ColorizeWordsHTML() {
    tmrUpdate.start();
    emit ProgressStart(); // also when busy
    m_CancelColour = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    rtfTemp.setSelection(0, -1);
    editor::colorizeWordsHTML(rtfTemp, m_Colour_Text, scan, [this] { return yieldAndCancelled(); });
    rtfTemp.setSelStart(0);
    QApplication::restoreOverrideCursor();
    m_CancelColour = false;
    tmrUpdate.stop();
    emit ProgressComplete();
}
