// The engines of srcText's other language modes on the hidden box: VB and
// VBScript, Perl and HTML (Java and JavaScript use the C engine).
#include "editor/HtmlColouring.h"
#include "editor/PerlColouring.h"
#include "editor/VBColouring.h"
#include "editor/srcText.h"

using editor::SliceClock;

srcText::Step srcText::engineStep(std::function<void()> engine) {
    return [this, engine](SliceClock& clock) {
        engine();
        clock.spend(scan.length);
        endEngine();
        return true;
    };
}

srcText::Step srcText::ColorizeWordsVB() {
    m_CancelColour = false; // a cancel asked for before the pass is dropped
    PrepareTempBox();
    return engineStep([this] {
        editor::colorizeWordsVB(rtfTemp, sBlackWords, sBlueWords,
                                {m_Colour_Comment, m_Colour_Keyword, m_Colour_Text},
                                m_IgnoreVBHeader, scan, [this] { return m_CancelColour; });
    });
}

srcText::Step srcText::ColorizeWordsPerl() {
    PrepareTempBox();
    return engineStep([this] {
        editor::colorizeWordsPerl(rtfTemp, sBlackWords, sBlueWords,
                                  {m_Colour_Comment, m_Colour_Keyword, m_Colour_Text}, scan,
                                  [this] { return m_CancelColour; });
    });
}

srcText::Step srcText::ColorizeWordsHTML() {
    tmrUpdate.start();
    emit ProgressStart(); // also when busy
    m_CancelColour = false;
    hourglass.emplace();
    rtfTemp.setSelection(0, -1);
    return engineStep([this] {
        editor::colorizeWordsHTML(rtfTemp, m_Colour_Text, scan, [this] { return m_CancelColour; });
    });
}
