// Replacing ranges of the text as one undo step, and colouring what the
// replacements changed as a whole pass colours the result: the changed
// lines, and on from each while the state the next line begins in changes.
#include "editor/LineStates.h"
#include "editor/RichTextBox.h"
#include "editor/SourceLines.h"
#include "editor/srcText.h"

#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

using editor::LanguageMode;
using editor::LineState;
using editor::RichTextBox;
using editor::SliceClock;

namespace {

// Lines are coloured a batch at a time: one engine run and one change of
// the document's formats each.
constexpr qsizetype kBatch = 16 * 1024;
// What a batch costs beyond its characters, in characters.
constexpr qsizetype kBatchCost = 256;

QString withLineFeeds(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    return text;
}

// A break put inside a long line (held as several blocks) starts a line of
// its own, as a typed one does.
void startLinesIn(QTextCursor& cursor, int from, int to) {
    const QTextDocument& document = *cursor.document();
    for (QTextBlock block = document.findBlock(from).next();
         block.isValid() && block.position() <= to; block = block.next())
        if (editor::continuesLine(block))
            editor::startLineAt(cursor, block);
}

} // namespace

struct srcText::LineRecolouring {
    std::vector<int> lines;     // to colour, ascending
    std::vector<int> positions; // and the lines of these, before they are listed
    size_t nextListed = 0;      // the first of them not yet in a batch
    bool whole = false;         // every line from the first
    int line = -1;              // the next line to colour; -1 between runs
    LineState state = 0;        // the state it begins in
    bool runningOn = false;     // coloured because its state changed
    std::vector<int> cuts;      // where continuing blocks start

    // The batch in hand: its lines [first, end), where its text begins.
    enum class Phase { Gather, Scan, Apply } phase = Phase::Gather;
    int first = 0, end = 0;
    int from = 0;
    editor::ScanProgress progress;
    std::vector<LineState> starts;
};

// Where the lines of a text begin after ranges of it are replaced by a text
// of `breaks` line breaks.
struct srcText::LineShifts {
    int breaks = 0;
    std::vector<int> firstLines, lastLines; // of each range
    std::vector<int> shifts{0};             // by the ranges before each

    void add(int firstLine, int lastLine) {
        firstLines.push_back(firstLine);
        lastLines.push_back(lastLine);
        shifts.push_back(shifts.back() + breaks - (lastLine - firstLine));
    }
    // Where a line that begins outside every range begins; -1 for one that
    // a range takes in.
    int lineAfter(int line) const {
        const size_t before =
            size_t(std::lower_bound(lastLines.begin(), lastLines.end(), line) - lastLines.begin());
        if (before < firstLines.size() && firstLines[before] < line)
            return -1;
        return line + shifts[before];
    }
};

bool srcText::ReplaceRanges(const std::vector<std::pair<int, int>>& ranges, const QString& with) {
    if (pass.running() || rtfMain->isReadOnly())
        return false;
    if (ranges.empty())
        return true;
    QTextDocument& document = *rtfMain->document();
    const QString text = withLineFeeds(with);
    LineShifts lines;
    lines.breaks = int(text.count(QLatin1Char('\n')));
    const auto lineAt = [this, &document](int docPos) {
        return rtfMain->lineOfBlockNumber(document.findBlock(docPos).blockNumber());
    };
    // Mostly each block is a line and stays one: ranges within lines
    // replaced by a text without a break. Else the lines are followed
    // through the edit.
    const bool blocksAreLines = lines.breaks == 0 && rtfMain->continuationStarts().empty();
    if (!blocksAreLines)
        for (const auto& [from, to] : ranges)
            lines.add(lineAt(from), lineAt(to));
    const int blocksBefore = document.blockCount(), linesBefore = rtfMain->lineCount();
    std::vector<LineState> states; // by block, or of the lines the edit reaches over
    std::vector<int> waiting;      // typed and not yet coloured
    if (lineEngine) {
        if (blocksAreLines)
            states = lineStates->all();
        else
            for (int line = lines.firstLines.front(); line <= lines.lastLines.back(); ++line)
                states.push_back(lineStates->at(rtfMain->firstBlockOf(line)));
        if (lineStates->firstEdited() >= 0)
            for (int line = rtfMain->lineOfBlockNumber(lineStates->firstEdited());
                 line <= rtfMain->lineOfBlockNumber(lineStates->lastEdited()); ++line)
                waiting.push_back(line);
    }

    replaceInDocument(ranges, text, lines.breaks > 0);
    if (m_Mode == LanguageMode::HTML) {
        // Its engine colours whole texts only.
        startPass(colourDocumentSteps(editor::modeNumber(m_Mode)), CharacterCount());
        return true;
    }
    if (!lineEngine)
        return true;

    // The edit leaves the lines it reaches over beginning as they began;
    // whether they still do is for the colouring to find.
    std::vector<int> changed, changedAt; // lines, and places
    if (blocksAreLines && document.blockCount() == blocksBefore) {
        lineStates->learn(std::move(states));
        qsizetype shift = 0;
        for (const auto& [from, to] : ranges) {
            changedAt.push_back(int(from + shift));
            shift += text.size() - (to - from);
        }
        changed = std::move(waiting);
    } else if (!blocksAreLines && rtfMain->lineCount() == linesBefore + lines.shifts.back()) {
        const int spanFirst = lines.firstLines.front();
        for (int line = spanFirst; line <= lines.lastLines.back(); ++line)
            if (const int after = lines.lineAfter(line); after >= 0)
                lineStates->set(rtfMain->firstBlockOf(after), states[size_t(line - spanFirst)]);
        for (size_t i = 0; i < ranges.size(); ++i)
            for (int line = 0; line <= lines.breaks; ++line)
                changed.push_back(lines.firstLines[i] + lines.shifts[i] + line);
        for (int line : waiting)
            if (const int after = lines.lineAfter(line); after >= 0)
                changed.push_back(after);
    } else {
        // A range reached over a line break: every line from the first
        // replaced is coloured, to the last.
        qsizetype added = 0;
        for (const auto& [from, to] : ranges)
            added += text.size() - (to - from);
        const int first = lineAt(ranges.front().first);
        const int last = lineAt(int(ranges.back().second + added));
        const int shift = rtfMain->lineCount() - linesBefore;
        for (int line = first; line <= last; ++line)
            changed.push_back(line);
        for (int line : waiting)
            if (line < first || line > last - shift)
                changed.push_back(line < first ? line : line + shift);
    }
    lineStates->clearEdited();
    recolourLines(std::move(changed), std::move(changedAt));
    return true;
}

void srcText::replaceInDocument(const std::vector<std::pair<int, int>>& ranges, const QString& text,
                                bool breaks) {
    QTextDocument& document = *rtfMain->document();
    const int selStart = rtfMain->selStart(), selLength = rtfMain->selLength();
    {
        const QScopedValueRollback<bool> colouring(bColouring, true); // the caret's moves wait
        const RichTextBox::EditStep step(*rtfMain);
        QTextCursor cursor(&document);
        const int lastPosition = document.characterCount() - 1;
        // From the end, so the ranges still to come do not move.
        for (auto range = ranges.crbegin(); range != ranges.crend(); ++range) {
            cursor.setPosition(std::min(range->first + 1, lastPosition));
            const QTextCharFormat format = cursor.charFormat();
            cursor.setPosition(range->first);
            cursor.setPosition(range->second, QTextCursor::KeepAnchor);
            cursor.insertText(text, format);
            if (breaks)
                startLinesIn(cursor, range->first, range->first + int(text.size()));
        }
    }
    if (rtfMain->selStart() != selStart || rtfMain->selLength() != selLength) {
        emit SelChange();
        lLastPos = rtfMain->selStart() + rtfMain->selLength();
        lLastLine = rtfMain->lineFromChar(lLastPos);
    }
}

void srcText::recolourLines(std::vector<int> lines, std::vector<int> positions) {
    auto job = std::make_shared<LineRecolouring>();
    job->lines = std::move(lines);
    job->positions = std::move(positions);
    // Much to colour begins after the window has painted the edit.
    const qint64 work = qint64(job->lines.size() + job->positions.size()) * kBatchCost;
    startPass({[this, job](SliceClock& clock) {
                   listLines(*job);
                   clock.spend(qint64(job->lines.size()));
                   return true;
               },
               [this, job](SliceClock& clock) { return recolourMore(*job, clock); },
               [this](SliceClock&) {
                   rtfTemp.clear();
                   UpdateTypingContext();
                   return true;
               }},
              work);
}

// The lines to colour, in order, each once; all of them when one decides
// how the whole text is coloured.
void srcText::listLines(LineRecolouring& job) {
    std::vector<int>& lines = job.lines;
    const QTextDocument& document = *rtfMain->document();
    for (int at : job.positions)
        lines.push_back(rtfMain->lineOfBlockNumber(document.findBlock(at).blockNumber()));
    job.positions = {};
    const int count = rtfMain->lineCount();
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [count](int line) { return line < 0 || line >= count; }),
                lines.end());
    job.whole = std::any_of(lines.begin(), lines.end(),
                            [this](int line) { return needsWholeRecolouring(line, line); });
    if (job.whole) {
        lineStates->forgetAll();
        lines = {0};
    }
    job.cuts = rtfMain->continuationStarts();
}

bool srcText::recolourMore(LineRecolouring& job, SliceClock& clock) {
    using Phase = LineRecolouring::Phase;
    for (;;) {
        switch (job.phase) {
        case Phase::Gather:
            if (clock.expired())
                return false;
            if (job.line < 0) {
                if (job.nextListed >= job.lines.size())
                    return true;
                job.line = job.lines[job.nextListed];
                job.state = stateOfLine(job.line);
                job.runningOn = job.whole;
            }
            gatherLines(job);
            // The engine's run, then the formats.
            clock.spend(2 * qint64(rtfTemp.length()) + kBatchCost);
            job.phase = Phase::Scan;
            break;
        case Phase::Scan:
            if (!editor::colourByLines(rtfTemp, *lineEngine, job.progress, &job.starts,
                                       [&clock] { return clock.expired(); }))
                return false;
            prepareApply(job);
            job.phase = Phase::Apply;
            break;
        case Phase::Apply:
            if (!applyTempBox(clock))
                return false;
            linesColoured(job);
            job.phase = Phase::Gather;
            break;
        }
    }
}

// The next batch from job.line: the listed lines that follow one another,
// or any lines while a changed state runs on.
void srcText::gatherLines(LineRecolouring& job) {
    const int count = rtfMain->lineCount();
    const auto listed = [&job](int line) {
        return job.nextListed < job.lines.size() && job.lines[job.nextListed] == line;
    };
    QString text;
    int line = job.line;
    for (;;) {
        text += rtfMain->lineTextOf(line);
        while (job.nextListed < job.lines.size() && job.lines[job.nextListed] <= line)
            ++job.nextListed;
        if (++line >= count || text.size() >= kBatch || !(job.runningOn || listed(line)))
            break;
        text += QLatin1String("\r\n");
    }
    job.first = job.line;
    job.end = line;
    // Its CR LF position matters only where continuing blocks lie.
    job.from = job.cuts.empty() ? 0 : rtfMain->lineIndex(job.first);
    rtfTemp.setText(text);
    rtfTemp.setColour(0, rtfTemp.length(), m_Colour_Text);
    lineEngine->colours = {m_Colour_Comment, m_Colour_Keyword, m_Colour_Text};
    job.progress = {};
    job.progress.position = 1;
    job.progress.length = rtfTemp.length() + 1;
    job.progress.state = job.state;
    job.starts.clear();
}

void srcText::prepareApply(const LineRecolouring& job) {
    applyCuts.clear();
    const int to = job.cuts.empty() ? 0 : job.from + rtfTemp.length();
    for (auto cut = std::upper_bound(job.cuts.begin(), job.cuts.end(), job.from);
         cut != job.cuts.end() && *cut < to; ++cut)
        applyCuts.push_back(*cut - job.from);
    nextCut = 0;
    applyTempAt = 0;
    applyDocAt =
        rtfMain->document()->findBlockByNumber(rtfMain->firstBlockOf(job.first)).position();
}

// Keeps the states the batch's lines began in, and goes on past it while
// the next line begins otherwise than it did.
void srcText::linesColoured(LineRecolouring& job) {
    for (size_t i = 0; i < job.starts.size(); ++i)
        lineStates->set(rtfMain->firstBlockOf(job.first + int(i)), job.starts[i]);
    const LineState after = job.progress.state;
    job.line = -1;
    if (job.end >= rtfMain->lineCount())
        return;
    const bool listed = job.nextListed < job.lines.size() && job.lines[job.nextListed] == job.end;
    const bool changed = lineStates->at(rtfMain->firstBlockOf(job.end)) != after;
    if (job.whole || listed || changed) {
        job.line = job.end;
        job.state = after;
        job.runningOn = job.whole || changed;
    }
}
