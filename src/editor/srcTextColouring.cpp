// The colouring of srcText: whole-document passes through the hidden box,
// the line re-colouring when the caret leaves an edited line, the typing
// colour and the block-comment delimiters typed or deleted.
#include "editor/KeyCodes.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"

#include <QApplication>
#include <QPointer>
#include <QScopedValueRollback>
#include <algorithm>
#include <utility>

using editor::CommentMarkers;
using editor::FormatRuns;
using editor::FormattedText;
using editor::LanguageMode;
using editor::RichTextBox;
using editor::SliceClock;
using editor::TypingContext;

srcText::PassState::PassState(srcText& c) : control(c), colouring(c.bColouring, true) {
    control.rtfMain->setReadOnly(true);
}

srcText::PassState::~PassState() {
    control.rtfMain->setReadOnly(control.hostLocked);
}

srcText::BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

srcText::BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
}

// --- passes ---

void srcText::startPass(std::vector<Step> steps, qint64 work, std::function<void()> afterwards) {
    passState = std::make_unique<PassState>(*this);
    steps.push_back([this, afterwards](SliceClock&) {
        passState.reset();
        pass.abandon();                      // over before `afterwards`, which may start another
        const QPointer<srcText> alive(this); // or close the window
        if (afterwards)
            afterwards();
        if (alive && !pass.running())
            emit PassEnded();
        return true;
    });
    pass.start(std::move(steps), work);
}

void srcText::abandonPass() {
    pass.abandon();
    scanStep = nullptr;
    hourglass.reset();
    tmrUpdate.stop();
    passState.reset();
    if (passDropped)
        std::exchange(passDropped, nullptr)();
}

void srcText::finishPass() {
    pass.finish();
    abandonPass(); // what a step asking for it leaves
}

void srcText::runToEnd(const Step& step) {
    SliceClock clock = SliceClock::unlimited();
    while (step && !step(clock)) {
    }
}

void srcText::ColourDocument(int nType) {
    if (nType == 8 || pass.running())
        return;
    startPass(colourDocumentSteps(nType), CharacterCount(), [this] { bLineDirty = false; });
}

std::vector<srcText::Step> srcText::colourDocumentSteps(int nType) {
    return {
        [this, nType](SliceClock& clock) {
            const QString text = rtfMain->document()->toRawText();
            clock.spend(text.size());
            markers->learn(CommentMarkers::linesOf(text));
            // The engine sees a long line whole, not the blocks holding it.
            applyCuts = rtfMain->continuationStarts();
            nextCut = 0;
            rtfTemp.setText(applyCuts.empty() ? text : rtfMain->plainText());
            setMode(nType);
            scanStep = ColourTempBox(true);
            applyTempAt = applyDocAt = 0;
            return true;
        },
        [this](SliceClock& clock) { return !scanStep || scanStep(clock); },
        [this](SliceClock& clock) { return applyTempBox(clock); },
        finishColourDocument(),
    };
}

// A loaded file's text is coloured on the hidden box before it goes in, so
// that it goes in coloured: the document is filled once.
std::vector<srcText::Step> srcText::loadSteps(bool colour) {
    std::vector<Step> steps;
    auto lines = std::make_shared<CommentMarkers::Lines>();
    if (colour) {
        // The engine sees a long line whole, not the blocks holding it: the
        // separators of continuing blocks are left out of its text.
        auto cuts = std::make_shared<QVector<qsizetype>>();
        auto engineText = std::make_shared<QString>();
        steps.push_back([this, cuts, engineText](SliceClock& clock) {
            *cuts = rtfMain->insertionContinuations();
            *engineText = rtfMain->insertionText();
            if (!cuts->isEmpty()) {
                QString whole;
                whole.reserve(engineText->size());
                qsizetype from = 0;
                for (qsizetype at : *cuts) {
                    whole += QStringView(*engineText).mid(from, at - from);
                    from = at + 1;
                }
                whole += QStringView(*engineText).mid(from);
                *engineText = std::move(whole);
            }
            rtfTemp.setText(*engineText);
            clock.spend(rtfTemp.length());
            setMode(Mode()); // as ColourDocument does: the keyword files are read again
            scanStep = ColourTempBox(true);
            return true;
        });
        steps.push_back([this](SliceClock& clock) { return !scanStep || scanStep(clock); });
        steps.push_back([this, cuts, engineText](SliceClock& clock) {
            scanStep = nullptr;
            clock.spend(engineText->size());
            FormatRuns runs = rtfTemp.runsOver(*engineText);
            if (!cuts->isEmpty()) {
                QVector<qsizetype> places;
                for (qsizetype i = 0; i < cuts->size(); ++i)
                    places.push_back((*cuts)[i] - i);
                runs = FormattedText{*engineText, runs}
                           .withPrefixes(places, QStringLiteral("\n"))
                           .runs;
            }
            rtfMain->formatInsertion(runs);
            rtfTemp.clear();
            *engineText = QString();
            return true;
        });
        steps.push_back([this, lines](SliceClock& clock) {
            const QString text = rtfMain->insertionText();
            clock.spend(text.size());
            *lines = CommentMarkers::linesOf(text);
            return true;
        });
    }
    steps.push_back([this](SliceClock& clock) { return rtfMain->insertMore(clock); });
    if (colour) {
        steps.push_back([this, lines](SliceClock&) {
            markers->learn(std::move(*lines));
            return true;
        });
        steps.push_back(finishColourDocument());
    }
    return steps;
}

srcText::Step srcText::finishColourDocument() {
    return [this](SliceClock&) {
        scanStep = nullptr;
        // The update lock as the one replacement would leave it (a busy host
        // keeps drawing locked).
        BeginUpdate();
        SaveCursorPos();
        lLastPos = rtfMain->selStart() + rtfMain->selLength();
        lLastLine = rtfMain->lineFromChar(lLastPos);
        EndUpdate();
        rtfTemp.clear();
        return true;
    };
}

bool srcText::applyTempBox(SliceClock& clock) {
    const QString& temp = rtfTemp.text();
    bool changed = false;
    {
        RichTextBox::ColourStep step(*rtfMain);
        while (applyTempAt < rtfTemp.length() && !clock.expired()) {
            // A continuing block's separator lies between two pieces.
            for (; nextCut < applyCuts.size() && applyCuts[nextCut] <= applyTempAt; ++nextCut)
                ++applyDocAt;
            const editor::ScratchBox::Span span = rtfTemp.spanAt(applyTempAt);
            int end = span.start + span.length;
            if (nextCut < applyCuts.size())
                end = std::min(end, applyCuts[nextCut]);
            const int length = end - applyTempAt;
            const QStringView piece = QStringView(temp).mid(applyTempAt, length);
            const int docLength = int(length - piece.count(QLatin1Char('\r')));
            if (rtfTemp.spellingChanged()) {
                const QString have = rtfMain->documentText(applyDocAt, applyDocAt + docLength);
                int k = 0;
                for (QChar c : piece) {
                    if (c == QLatin1Char('\r'))
                        continue;
                    if (k < have.size() && have[k] != c)
                        step.respell(applyDocAt + k, c, span.format);
                    ++k;
                }
            }
            step.recolour(applyDocAt, applyDocAt + docLength, span.format);
            applyTempAt += length;
            applyDocAt += docLength;
            clock.spend(length);
        }
        changed = step.changed();
    }
    if (changed)
        m_Modified = true; // the control's own colouring counts as a change
    return applyTempAt >= rtfTemp.length();
}

srcText::Step srcText::ColourTempBox(bool bWhole) {
    switch (m_Mode) {
    case LanguageMode::VB:
    case LanguageMode::VBScript:
        return ColorizeWordsVB();
    case LanguageMode::Perl:
        return ColorizeWordsPerl();
    case LanguageMode::HTML:
        if (bWhole) // the HTML engine colours whole passes only
            return ColorizeWordsHTML();
        return {};
    case LanguageMode::Java:
    case LanguageMode::JavaScript:
    case LanguageMode::C:
        return ColorizeWordsC();
    default:
        return {};
    }
}

void srcText::PrepareTempBox() {
    if (!bLineMode && !bBusy) {
        tmrUpdate.start();
        emit ProgressStart();
    }
    hourglass.emplace();
    rtfTemp.setSelection(0, -1);
    rtfTemp.setColour(0, rtfTemp.length(), m_Colour_Text);
}

void srcText::tmrUpdate_Timer() {
    if (scan.length > 0)
        emit ProgressChange(int(scan.position * 100 / scan.length));
}

srcText::Step srcText::ColorizeWordsC() {
    PrepareTempBox();
    scan = {};
    return [this](SliceClock& clock) {
        qint64 counted = scan.position;
        const bool done =
            editor::colorizeWordsC(rtfTemp, sBlackWords, sBlueWords,
                                   {m_Colour_Comment, m_Colour_Keyword, m_Colour_Text}, scan, [&] {
                                       clock.spend(scan.position - counted);
                                       counted = scan.position;
                                       return m_CancelColour || clock.expired();
                                   });
        if (!done && !m_CancelColour)
            return false;
        endEngine();
        return true;
    };
}

void srcText::endEngine() {
    if (!bLineMode) {
        tmrUpdate.stop();
        emit ProgressComplete();
    }
    rtfTemp.setSelStart(0);
    hourglass.reset();
    m_CancelColour = false;
}

// --- the line the caret leaves ---

void srcText::RecolourCurrentLine() {
    const QString line = SelectCurrentLine(*rtfMain);
    rtfTemp.setText(line);
    if (!line.isEmpty()) {
        {
            const QScopedValueRollback<bool> lineMode(bLineMode, true);
            runToEnd(ColourTempBox(false));
        }
        rtfTemp.setSelection(0, -1);
        // The line keeps its text unless the engine changed a spelling; only
        // what changed is applied, in the step of the edit it belongs to.
        rtfMain->replaceSelection(rtfTemp.selectionDocument());
        rtfTemp.clear();
    }
    RestoreCursorPos();
    bLineDirty = false;
}

int srcText::lastMarkerBefore(CommentMarkers::Marker marker, int end) const {
    const int at = markers->lastBefore(marker, rtfMain->toDocPos(end));
    return at < 0 ? -1 : rtfMain->fromDocPos(at);
}

int srcText::firstMarkerFrom(CommentMarkers::Marker marker, int from) const {
    const int at = markers->firstFrom(marker, rtfMain->toDocPos(from));
    return at < 0 ? -1 : rtfMain->fromDocPos(at);
}

QString srcText::SelectCurrentLine(RichTextBox& box) {
    box.setSelLength(0);
    const int p = box.selStart();
    const int line = box.lineFromChar(p);
    const int lineStart = box.lineIndex(line);
    const int lineEnd = lineStart + box.lineLength(lineStart);
    int start = lineStart;
    if (isCLike()) {
        const int close = lastMarkerBefore(CommentMarkers::Closer, p);
        const int open = lastMarkerBefore(CommentMarkers::Opener, p);
        if (open > close) {
            // The caret is in a block comment. Only code before it on this
            // line is coloured: a comment opened on an earlier line keeps
            // the line whole.
            const int opener = firstMarkerFrom(CommentMarkers::Opener, close < 0 ? 0 : close + 1);
            if (opener < lineStart) {
                box.setSelection(p, p);
                return QString();
            }
            if (close >= lineStart)
                start = std::min(close + 2, opener);
        } else if (open >= 0) {
            const int end = firstMarkerFrom(CommentMarkers::Closer, open);
            if (lineStart <= end) // the comment ends on this line
                start = end + 2;
        }
    } else if (!isCommentMarkerMode()) {
        const int o = lastMarkerBefore(CommentMarkers::Opener, p) + 1; // 1-based, 0 none
        int e = -1;
        if (o != 0)
            e = firstMarkerFrom(CommentMarkers::Closer, o - 1) + 1; // 0 when none
        if (p + 1 < e) { // the caret is inside that comment: colour it whole
            const int length = e == o + 1 ? box.textLength() - (o - 1) : e + 1 - (o - 1);
            box.setSelection(o - 1, o - 1 + length);
            return box.selText();
        }
        if (start < e)
            start = e + 1;
    }
    // The rest of the line from there, without its line break.
    int end = std::max(start, lineEnd);
    nearTheCaret(box, p, &start, &end);
    box.setSelection(start, end);
    return box.selText();
}

// A line far longer than a screen (a generated table, a minified file) is
// coloured again only around the caret, from blank to blank; colouring all
// of it at every edit would stop the window for seconds.
void srcText::nearTheCaret(const RichTextBox& box, int caret, int* start, int* end) {
    constexpr int kReach = 2000;
    constexpr int kBlankSearch = 200;
    if (*end - *start <= 4 * kReach)
        return;
    const auto blank = [&box](int at) { return box.charAt(at).isSpace(); };
    int from = std::max(*start, caret - kReach);
    for (int i = 0; from > *start && i < kBlankSearch && !blank(from - 1); ++i)
        --from;
    int to = std::min(*end, caret + kReach);
    for (int i = 0; to < *end && i < kBlankSearch && !blank(to); ++i)
        ++to;
    *start = from;
    *end = to;
}

void srcText::rtfMain_Change() {
    m_Modified = true;
    bKeyChangedText = true;
    if (iContext != TypingContext::InsideComment)
        bLineDirty = true;
}

void srcText::rtfMain_SelChange() {
    if (bColouring || bBusy)
        return;
    emit SelChange();
    // HTML lines have no line engine: a round trip would take their colours.
    if (editor::isRaw(m_Mode) || m_Mode == LanguageMode::HTML)
        return;
    SaveCursorPos();
    if (!bLineDirty) {
        lLastPos = rtfMain->selStart() + rtfMain->selLength();
        lLastLine = rtfMain->lineFromChar(lLastPos);
        return;
    }
    const int oldLine = rtfMain->lineFromChar(lLastPos);
    const int newLine = rtfMain->lineFromChar(rtfMain->selStart() + rtfMain->selLength());
    // Moves within the edited line keep it dirty, so leaving it later
    // still re-colours it.
    const bool leftLine = newLine != oldLine;
    {
        const QScopedValueRollback<bool> colouring(bColouring, true);
        if (leftLine) {
            const UpdateLock lock(*this);
            rtfMain->setSelStart(std::min(lLastPos, rtfMain->textLength()));
            UpdateTypingContext();
            RecolourCurrentLine();
        }
        lLastPos = rtfMain->selStart() + rtfMain->selLength();
        lLastLine = rtfMain->lineFromChar(lLastPos);
    }
    if (leftLine)
        bLineDirty = false;
}

TypingContext srcText::contextAt(int position) const {
    return lastMarkerBefore(CommentMarkers::Closer, position) <
                   lastMarkerBefore(CommentMarkers::Opener, position)
               ? TypingContext::InsideComment
               : TypingContext::Code;
}

// Text typed at the selection's start lands there, so its context is that
// of the start, whatever the selection reaches.
void srcText::UpdateTypingContext() {
    if (m_Mode == LanguageMode::HTML)
        UpdateHtmlTypingContext();
    if (!isCLike())
        return;
    iContext = contextAt(rtfMain->selStart());
    if (rtfMain->selLength() != 0)
        return;
    // The literal 0 (black), not Colour_Text.
    const qint64 typing = iContext == TypingContext::InsideComment ? m_Colour_Comment : 0;
    if (rtfMain->selColor() != typing)
        rtfMain->setSelColor(typing);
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
    if (!isCLike() || iContext != TypingContext::InsideComment || pass.running())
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
    if (pass.running())
        return;
    if (m_Mode == LanguageMode::HTML)
        htmlKeyUp(KeyCode);
    if (!isCLike())
        return;
    const TypingContext previous = iContext;
    UpdateTypingContext();
    // Only a key that changed the text re-colours: moving the caret or the
    // selection into a comment colours nothing.
    if (bKeyChangedText) {
        // Something was deleted inside a comment; a delimiter the key
        // removed was already noted at key down and keeps its own range.
        if (previous == TypingContext::InsideComment && bDeleteKey && !bDelimChanged) {
            const int p = rtfMain->selStart();
            const QString around = QString(rtfMain->charAt(p - 1)) + rtfMain->charAt(p);
            bDelimChanged = true;
            bCloseDelim = false;
            lDelimPos = around == QLatin1String("/*") || around == QLatin1String("*/") ? p + 2 : p;
        }
        if (bDelimChanged)
            recolourDelimiterRange();
        if (previous == TypingContext::Code && iContext == TypingContext::InsideComment)
            colourOpenedComment();
    }
    clearKeyFlags();
}

void srcText::recolourDelimiterRange() {
    const QScopedValueRollback<bool> colouring(bColouring, true);
    {
        const UpdateLock lock(*this);
        SaveCursorPos();
        const int close = firstMarkerFrom(CommentMarkers::Closer, lDelimPos + 1);
        rtfMain->setSelection(lDelimPos, close < 0 ? -1 : close + 2);
        if (bCloseDelim) {
            rtfMain->setSelColor(m_Colour_Comment);
        } else if (iContext == TypingContext::Code) {
            rtfTemp.setText(rtfMain->selText());
            runToEnd(ColorizeWordsC());
            rtfTemp.setSelection(0, -1);
            rtfMain->replaceSelection(rtfTemp.selectionDocument());
            rtfTemp.clear();
        }
        RestoreCursorPos();
    }
    bLineDirty = false;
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
    const UpdateLock lock(*this);
    const QScopedValueRollback<bool> colouring(bColouring, true);
    const int close = firstMarkerFrom(CommentMarkers::Closer, p);
    SaveCursorPos();
    rtfMain->setSelection(start, close < 0 ? -1 : close + 2);
    rtfMain->setSelColor(m_Colour_Comment);
    RestoreCursorPos();
}
