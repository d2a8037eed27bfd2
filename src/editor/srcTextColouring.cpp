// The colouring of srcText: whole-document passes through the hidden box,
// the line re-colouring when the caret leaves an edited line, the typing
// colour and the block-comment delimiters typed or deleted.
#include "editor/KeyCodes.h"
#include "editor/LineStates.h"
#include "editor/RichTextBox.h"
#include "editor/SourceLines.h"
#include "editor/VBColouring.h"
#include "editor/srcText.h"

#include <QTextBlock>

#include <QApplication>
#include <QPointer>
#include <QScopedValueRollback>
#include <algorithm>
#include <utility>

using editor::FormatRuns;
using editor::FormattedText;
using editor::LanguageMode;
using editor::LineState;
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
    startPass(colourDocumentSteps(nType), CharacterCount());
}

std::vector<srcText::Step> srcText::colourDocumentSteps(int nType) {
    return {
        [this, nType](SliceClock& clock) {
            // The engine sees a long line whole, not the blocks holding it.
            applyCuts = rtfMain->continuationStarts();
            nextCut = 0;
            rtfTemp.setText(applyCuts.empty() ? rtfMain->document()->toRawText()
                                              : rtfMain->plainText());
            clock.spend(rtfTemp.length());
            setMode(nType);
            scanStep = ColourTempBox(true);
            applyTempAt = applyDocAt = 0;
            return true;
        },
        [this](SliceClock& clock) { return !scanStep || scanStep(clock); },
        [this](SliceClock& clock) { return applyTempBox(clock); },
        [this](SliceClock& clock) {
            clock.spend(passStates.size());
            learnLineStates();
            return true;
        },
        finishColourDocument(),
    };
}

namespace {

// The runs without their first `count` characters.
FormatRuns runsAfter(const FormatRuns& runs, qsizetype count) {
    FormatRuns out;
    for (const editor::FormatRun& run : runs) {
        if (count >= run.length) {
            count -= run.length;
            continue;
        }
        editor::appendRun(out, run.length - count, run.format);
        count = 0;
    }
    return out;
}

// The first screen of a large file: coloured and in the window first.
constexpr qsizetype kFirstScreen = 16 * 1024;

} // namespace

// A loaded file's text is coloured on the hidden box before it goes in, so
// that it goes in coloured: the document is filled once. Its first screen
// goes in first, coloured, so that the window shows it while the rest is
// coloured and goes in.
std::vector<srcText::Step> srcText::loadSteps(bool colour) {
    std::vector<Step> steps;
    if (colour) {
        // The engine sees a long line whole, not the blocks holding it: the
        // separators of continuing blocks are left out of its text.
        auto cuts = std::make_shared<QVector<qsizetype>>();
        auto engineText = std::make_shared<QString>();
        auto loadSize = std::make_shared<qsizetype>(-1);
        auto takeText = [this, cuts, engineText, loadSize] {
            if (*loadSize >= 0)
                return;
            *cuts = rtfMain->insertionContinuations();
            *engineText = rtfMain->insertionText();
            *loadSize = engineText->size();
        };
        // The engines that colour by lines, but for VB, whose form header is a
        // matter of the whole text.
        const bool byLines =
            lineEngine && m_Mode != LanguageMode::VB && m_Mode != LanguageMode::VBScript;
        if (byLines && rtfMain->insertionLeft() > 4 * kFirstScreen &&
            rtfMain->insertionContinuations().isEmpty()) {
            steps.push_back([this, takeText, engineText](SliceClock& clock) {
                takeText();
                // Its first lines, coloured on a box of their own.
                qsizetype end = engineText->lastIndexOf(QLatin1Char('\n'), kFirstScreen);
                const QStringView head =
                    QStringView(*engineText).left(end < 0 ? kFirstScreen : end + 1);
                editor::ScratchBox box;
                box.setText(head.toString());
                box.setColour(0, box.length(), m_Colour_Text);
                lineEngine->colours = {m_Colour_Comment, m_Colour_Keyword, m_Colour_Text};
                editor::ScanProgress progress;
                editor::colourByLines(box, *lineEngine, progress, nullptr, {});
                FormatRuns runs = box.runsOver(head);
                editor::appendRun(runs, engineText->size() - head.size(), {m_Colour_Text, -1});
                rtfMain->formatInsertion(runs);
                SliceClock firstScreen(0, head.size());
                rtfMain->insertMore(firstScreen);
                rtfMain->viewport()->repaint(); // shown now, before the rest is coloured
                clock.endSlice();
                return true;
            });
        }
        steps.push_back([this, takeText, cuts, engineText](SliceClock& clock) {
            takeText();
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
        steps.push_back([this, cuts, engineText, loadSize](SliceClock& clock) {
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
            // What went in first has its colours already.
            rtfMain->formatInsertion(runsAfter(runs, *loadSize - rtfMain->insertionLeft()));
            rtfTemp.clear();
            *engineText = QString();
            return true;
        });
    }
    steps.push_back([this](SliceClock& clock) { return rtfMain->insertMore(clock); });
    if (colour) {
        steps.push_back([this](SliceClock& clock) {
            clock.spend(passStates.size());
            learnLineStates();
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
    if (m_Mode == LanguageMode::HTML)
        return bWhole ? ColorizeWordsHTML() : Step(); // the HTML engine colours whole passes only
    if (!lineEngine)
        return {};
    if (m_Mode == LanguageMode::VB || m_Mode == LanguageMode::VBScript)
        m_CancelColour = false; // a cancel asked for before the pass is dropped
    lineEngine->colours = {m_Colour_Comment, m_Colour_Keyword, m_Colour_Text};
    PrepareTempBox();
    scan = {};
    passStates.clear();
    return [this, bWhole](SliceClock& clock) {
        qint64 counted = scan.position;
        // A cancel asked for before the pass ends it at once.
        const bool done =
            !(scan.position == 0 && m_CancelColour) &&
            editor::colourByLines(rtfTemp, *lineEngine, scan, bWhole ? &passStates : nullptr, [&] {
                clock.spend(scan.position - counted);
                counted = scan.position;
                return m_CancelColour || clock.expired();
            });
        if (!done && !m_CancelColour)
            return false;
        if (!done)
            passStates.clear(); // cancelled: the states of the rest are not known
        endEngine();
        return true;
    };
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

void srcText::endEngine() {
    if (!bLineMode) {
        tmrUpdate.stop();
        emit ProgressComplete();
    }
    rtfTemp.setSelStart(0);
    hourglass.reset();
    m_CancelColour = false;
}

// The states a whole pass met, one per line, for the document's blocks.
void srcText::learnLineStates() {
    std::vector<LineState> perBlock;
    const QTextDocument* document = rtfMain->document();
    if (!passStates.empty()) {
        perBlock.reserve(size_t(document->blockCount()));
        size_t line = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            if (editor::continuesLine(block) || line >= passStates.size())
                perBlock.push_back(editor::kUnknownState);
            else
                perBlock.push_back(passStates[line++]);
        }
        if (line != passStates.size())
            perBlock.clear();
    }
    lineStates->learn(std::move(perBlock));
    lineStates->clearEdited();
    passStates = {};
}

// --- colouring edits as a whole pass would ---

LineState srcText::stateOfLine(int line) {
    int known = line;
    LineState state = lineStates->at(rtfMain->firstBlockOf(known));
    while (state == editor::kUnknownState && known > 0)
        state = lineStates->at(rtfMain->firstBlockOf(--known));
    if (state == editor::kUnknownState) {
        state = lineEngine->firstState(rtfMain->text());
        lineStates->set(rtfMain->firstBlockOf(0), state);
    }
    // On from the nearest line whose state is known; what is worked out is
    // kept.
    for (; known < line; ++known) {
        state = lineEngine->lineEnded(
            lineEngine->scan(rtfMain->lineTextOf(known), state, editor::LineSink{}));
        lineStates->set(rtfMain->firstBlockOf(known + 1), state);
    }
    return state;
}

bool srcText::needsWholeRecolouring(int firstLine, int lastLine) {
    // A form file's header is a matter of the whole text.
    if (!(m_Mode == LanguageMode::VB || m_Mode == LanguageMode::VBScript) || !m_IgnoreVBHeader)
        return false;
    if (editor::VBLineEngine::inHeader(stateOfLine(0)))
        return true;
    for (int line = firstLine; line <= lastLine; ++line)
        if (rtfMain->lineTextOf(line).contains(QLatin1String("Begin VB.")))
            return true;
    return false;
}

void srcText::recolourEdited(bool keepCaretLine, bool caretLineAlone) {
    if (!lineEngine || pass.running() || lineStates->firstEdited() < 0)
        return;
    int firstLine = rtfMain->lineOfBlockNumber(lineStates->firstEdited());
    const int lastLine = rtfMain->lineOfBlockNumber(lineStates->lastEdited());
    const int lines = rtfMain->lineCount();
    const bool whole = needsWholeRecolouring(firstLine, lastLine);
    if (caretLineAlone && (whole || firstLine != lastLine))
        return;
    if (whole) {
        lineStates->forgetAll();
        firstLine = 0;
    }
    // The edited lines, and on while the state a line begins in changes.
    const LineState first = stateOfLine(firstLine);
    std::vector<LineState> starts;
    QString text;
    LineState state = first;
    int line = firstLine;
    for (;;) {
        const QString lineText = rtfMain->lineTextOf(line);
        starts.push_back(state);
        text += lineText;
        state = lineEngine->lineEnded(lineEngine->scan(lineText, state, editor::LineSink{}));
        if (++line >= lines)
            break;
        if (!whole && line > lastLine && lineStates->at(rtfMain->firstBlockOf(line)) == state)
            break;
        text += QLatin1String("\r\n");
    }
    const int caretLine = rtfMain->lineFromChar(rtfMain->selStart());
    const bool caretLineOnly = firstLine == caretLine && line == caretLine + 1;
    if (keepCaretLine && caretLineOnly)
        return; // the caret's line is coloured when the caret leaves it
    // Small enough to be coloured at once: no pass holds the text then.
    if (caretLineAlone && (!caretLineOnly || text.size() > editor::SlicedWork::minimumSliceWork))
        return;
    for (size_t i = 0; i < starts.size(); ++i)
        lineStates->set(rtfMain->firstBlockOf(firstLine + int(i)), starts[i]);
    if (line < lines)
        lineStates->set(rtfMain->firstBlockOf(line), state);
    lineStates->clearEdited();

    int from = rtfMain->lineIndex(firstLine);
    LineState colourFrom = first;
    if (starts.size() == 1 && lineEngine->splitsLines()) {
        // A line far longer than a screen is coloured around the caret only.
        int start = from, end = from + int(text.size());
        nearTheCaret(*rtfMain, rtfMain->fromDocPos(lineStates->lastEditPosition()), &start, &end);
        if (start > from)
            colourFrom = lineEngine->scan(QStringView(text).left(start - from), first, {});
        text = text.mid(start - from, end - start);
        from = start;
    }
    colourLines(from, text, colourFrom);
}

void srcText::colourLines(int from, const QString& text, LineState state) {
    const QScopedValueRollback<bool> colouring(bColouring, true);
    const QScopedValueRollback<bool> lineMode(bLineMode, true);
    rtfTemp.setText(text);
    lineEngine->colours = {m_Colour_Comment, m_Colour_Keyword, m_Colour_Text};
    PrepareTempBox();
    scan = {};
    scan.position = 1;
    scan.length = rtfTemp.length() + 1;
    scan.state = state;
    applyCuts.clear();
    for (int cut : rtfMain->continuationStarts())
        if (cut > from && cut < from + rtfTemp.length())
            applyCuts.push_back(cut - from);
    nextCut = 0;
    applyTempAt = 0;
    applyDocAt = rtfMain->toDocPos(from);
    std::vector<Step> steps{
        [this](SliceClock& clock) {
            qint64 counted = scan.position;
            return editor::colourByLines(rtfTemp, *lineEngine, scan, nullptr, [&] {
                clock.spend(scan.position - counted);
                counted = scan.position;
                return clock.expired();
            });
        },
        [this](SliceClock& clock) {
            hourglass.reset();
            const UpdateLock lock(*this);
            return applyTempBox(clock);
        },
        [this](SliceClock&) {
            rtfTemp.clear();
            UpdateTypingContext();
            return true;
        },
    };
    if (rtfTemp.length() <= editor::SlicedWork::minimumSliceWork) {
        for (const Step& step : steps)
            runToEnd(step);
    } else {
        hourglass.reset();
        startPass(std::move(steps), rtfTemp.length());
    }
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
}

void srcText::rtfMain_SelChange() {
    if (bColouring || bBusy)
        return;
    emit SelChange();
    if (!lineEngine)
        return; // no line engine: nothing to colour
    lLastPos = rtfMain->selStart() + rtfMain->selLength();
    lLastLine = rtfMain->lineFromChar(lLastPos);
    // A line the caret has left is coloured; moves within the edited line
    // keep it waiting. An undo brings its colours back itself.
    if (!bUndoKey)
        recolourEdited(true);
}

TypingContext srcText::contextAt(int position) {
    if (!isCLike() || !lineEngine)
        return TypingContext::Code;
    const int line = rtfMain->lineFromChar(position);
    const int lineStart = rtfMain->lineIndex(line);
    const QString text = rtfMain->lineTextOf(line);
    const LineState state = lineEngine->scan(QStringView(text).left(position - lineStart),
                                             stateOfLine(line), editor::LineSink{});
    return state == editor::CLineEngine::BlockComment || state == editor::CLineEngine::LineComment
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

// A key that splits or removes a delimiter colours its line at once.
void srcText::trackDelimiterKeyDown(int keyCode, int shift) {
    if (!isCLike() || shift != 0)
        return;
    const int p = rtfMain->selStart();
    auto pairAt = [this](int zeroBased) {
        return QString(rtfMain->charAt(zeroBased)) + rtfMain->charAt(zeroBased + 1);
    };
    auto isDelimiter = [](const QString& pair) {
        return pair == QLatin1String("/*") || pair == QLatin1String("*/");
    };
    if (keyCode == editor::VkBack || keyCode == editor::VkDelete) {
        const int k = keyCode == editor::VkBack ? p - 1 : p; // the removed character
        bDelimChanged =
            rtfMain->selLength() > 0 ||
            (k >= 0 && (isDelimiter(pairAt(k)) || (k > 0 && isDelimiter(pairAt(k - 1)))));
        return;
    }
    if (keyCode == editor::VkReturn || keyCode == editor::VkTab || p == 0)
        return;
    if (isDelimiter(pairAt(p - 1)))
        bDelimChanged = true;
}

void srcText::rtfMain_KeyPress(int& KeyAscii) {
    if (!isCLike() || pass.running())
        return;
    const int p = rtfMain->selStart();
    if ((KeyAscii == '*' &&
         (rtfMain->charAt(p) == QLatin1Char('/') || rtfMain->charAt(p - 1) == QLatin1Char('/'))) ||
        (KeyAscii == '/' &&
         (rtfMain->charAt(p - 1) == QLatin1Char('*') || rtfMain->charAt(p) == QLatin1Char('*'))))
        bDelimChanged = true;
}

void srcText::rtfMain_KeyUp(int& KeyCode, int& Shift) {
    const bool undoKey = std::exchange(bUndoKey, false);
    emit KeyUp(KeyCode, Shift);
    if (pass.running())
        return;
    if (m_Mode == LanguageMode::HTML)
        htmlKeyUp(KeyCode);
    if (!lineEngine)
        return;
    const TypingContext previous = iContext;
    UpdateTypingContext();
    // Only a key that changed the text colours: moving the caret or the
    // selection into a comment colours nothing. A delimiter typed or removed
    // colours its line at once; any other change waits for the caret to
    // leave the line, unless it changes how the next line begins.
    if (bKeyChangedText && undoKey)
        trustUndoneColours();
    else if (bKeyChangedText)
        recolourEdited(!bDelimChanged && previous == iContext);
    clearKeyFlags();
}
