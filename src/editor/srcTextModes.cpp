// The language modes of srcText: their keyword files and engines, and the
// HTML engine's pass.
#include "editor/HtmlColouring.h"
#include "editor/KeywordFiles.h"
#include "editor/LineStates.h"
#include "editor/PerlColouring.h"
#include "editor/VBColouring.h"
#include "editor/srcText.h"
#include "platform/Paths.h"
#include "platform/ProgramFolder.h"

using editor::LanguageMode;
using editor::SliceClock;

// A folder set in keywordFolder wins over the program's own. The list comes back whether or not
// the file was refused, so a caller learns of a refusal only from keywordRefusal.
editor::KeywordList srcText::ReadKeywordFile(const QString& name) {
    const QString folder = keywordFolder.isEmpty() ? platform::programFolder() : keywordFolder;
    QString refusal;
    editor::KeywordList list = editor::keywordFile(platform::joinPath(folder, name), &refusal);
    // Written only on a refusal, so a second file that reads well does not wipe out the first
    // one's message; when both are refused, the later one stays.
    if (!refusal.isEmpty())
        keywordRefusal = refusal;
    return list;
}

void srcText::setMode(int New_Mode) {
    m_Mode = editor::languageMode(New_Mode);
    keywordRefusal.clear();
    const editor::EngineColours colours{m_Colour_Comment, m_Colour_Keyword, m_Colour_Text};
    // A mode that builds no engine below ends with a null lineEngine, which ReplaceRanges tests
    // before it recolours by lines.
    lineEngine.reset();
    switch (m_Mode) {
    case LanguageMode::VB:
    case LanguageMode::VBScript: {
        const bool vb = m_Mode == LanguageMode::VB;
        sCommentMarker = QStringLiteral("'");
        sBlackWords = ReadKeywordFile(vb ? QStringLiteral("VB_Black.txt")
                                         : QStringLiteral("VBScript_Black.txt"));
        sBlueWords = ReadKeywordFile(vb ? QStringLiteral("VB_Blue.txt")
                                        : QStringLiteral("VBScript_Blue.txt"));
        lineEngine = std::make_unique<editor::VBLineEngine>(sBlackWords, sBlueWords, colours,
                                                            m_IgnoreVBHeader);
        break;
    }
    case LanguageMode::Java:
        sBlueWords = ReadKeywordFile(QStringLiteral("Java_Blue.txt"));
        sBlackWords = ReadKeywordFile(QStringLiteral("Java_Black.txt"));
        break;
    case LanguageMode::JavaScript:
        sBlueWords = ReadKeywordFile(QStringLiteral("JavaScript_Blue.txt"));
        sBlackWords = ReadKeywordFile(QStringLiteral("JavaScript_Black.txt"));
        break;
    case LanguageMode::Perl:
        sCommentMarker = QStringLiteral("#");
        // Perl reads no black words; the empty list keeps those of the mode before out of its
        // engine.
        sBlackWords = editor::KeywordList();
        sBlueWords = ReadKeywordFile(QStringLiteral("Perl_Blue.txt"));
        lineEngine = std::make_unique<editor::PerlLineEngine>(sBlackWords, sBlueWords, colours);
        break;
    case LanguageMode::C:
        sBlueWords = ReadKeywordFile(QStringLiteral("tarnwix.stx"));
        sBlackWords = ReadKeywordFile(QStringLiteral("C_Black.txt"));
        break;
    default:
        break;
    }
    // Built after the switch because the engine takes the word lists that the cases have just
    // read.
    if (isCLike())
        lineEngine = std::make_unique<editor::CLineEngine>(sBlackWords, sBlueWords, colours);
    // States met by another engine mean nothing to this one.
    lineStates->forgetAll();
    emit PropertyChanged(QStringLiteral("Mode"));
}

// The setup runs at once and the colouring waits in the returned step. That step never asks
// whether the clock has expired: it colours the whole text in one call, then charges its length
// and reports itself done.
srcText::Step srcText::ColorizeWordsHTML() {
    tmrUpdate.start();
    emit ProgressStart(); // also when busy
    // Cleared here and not in the step, so a cancel made before the step runs still counts.
    m_CancelColour = false;
    hourglass.emplace();
    rtfTemp.setSelection(0, -1);
    return [this](SliceClock& clock) {
        editor::colorizeWordsHTML(rtfTemp, m_Colour_Text, scan, [this] { return m_CancelColour; });
        clock.spend(scan.length);
        endEngine();
        return true;
    };
}
