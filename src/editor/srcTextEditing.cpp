// Editing assistance of srcText: the key table, automatic indentation, the
// block commands and the coloured, re-indented insertion.
#include "editor/KeyCodes.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"

#include <QScopedValueRollback>
#include <QTextBlock>
#include <utility>

using editor::CommentMarkers;
using editor::LanguageMode;
using editor::RichTextBox;
using editor::ScratchBox;
using editor::SliceClock;
using editor::TypingContext;

namespace {

// Builds formatted runs ("\n" breaks) piece by piece.
class RunsBuilder {
public:
    void add(QStringView text, const rtf::Format& format) {
        QString piece = text.toString();
        piece.remove(QLatin1Char('\r'));
        if (piece.isEmpty())
            return;
        if (!out.runs.isEmpty() && out.runs.last().format == format)
            out.runs.last().text += piece;
        else
            out.runs.push_back({piece, format});
    }
    // The box's text between two places, in its formats.
    void addFrom(const ScratchBox& box, int from, int to) {
        while (from < to) {
            const ScratchBox::Span span = box.spanAt(from);
            const int end = std::min(to, span.start + span.length);
            add(QStringView(box.text()).mid(from, end - from), span.format);
            from = end;
        }
    }
    rtf::Document take() { return std::move(out); }

private:
    rtf::Document out;
};

rtf::Format formatAt(const ScratchBox& box, int position) {
    return {box.colourAt(position), box.backColourAt(position)};
}

// Where every line of the box starts, also an empty last line after a
// final break.
QVector<int> lineStarts(const QString& text) {
    QVector<int> starts{0};
    for (int at = 0; (at = int(text.indexOf(QLatin1String("\r\n"), at))) >= 0;) {
        at += 2;
        starts.push_back(at);
    }
    return starts;
}

// The box's text with `prefix` put in at each of the places, each copy taking
// the format of the character it lands before (at the end, of the one
// before it).
rtf::Document withPrefixes(const ScratchBox& box, const QVector<int>& places,
                           const QString& prefix) {
    RunsBuilder built;
    int from = 0;
    for (int at : places) {
        built.addFrom(box, from, at);
        built.add(prefix, formatAt(box, at < box.length() ? at : at - 1));
        from = at;
    }
    built.addFrom(box, from, box.length());
    return built.take();
}

// The same with the ranges (start, length) left out.
rtf::Document withoutRanges(const ScratchBox& box, const QVector<std::pair<int, int>>& cuts) {
    RunsBuilder built;
    int from = 0;
    for (const auto& [at, length] : cuts) {
        built.addFrom(box, from, at);
        from = at + length;
    }
    built.addFrom(box, from, box.length());
    return built.take();
}

// Each line break in the format of the text before it (the first, when no
// text comes before it, in the default format), as the box reads its
// document back.
rtf::Document breaksInFormatBefore(const rtf::Document& document) {
    RunsBuilder built;
    rtf::Format before;
    for (const rtf::Run& run : document.runs) {
        qsizetype from = 0;
        for (qsizetype at; (at = run.text.indexOf(QLatin1Char('\n'), from)) >= 0; from = at + 1) {
            if (at > from) {
                built.add(QStringView(run.text).mid(from, at - from), run.format);
                before = run.format;
            }
            built.add(u"\n", before);
        }
        if (from < run.text.size()) {
            built.add(QStringView(run.text).mid(from), run.format);
            before = run.format;
        }
    }
    return built.take();
}

// Every run in the foreground colour, keeping its background.
void colourAll(rtf::Document& document, qint64 colour) {
    for (rtf::Run& run : document.runs)
        run.format.colour = colour;
}

} // namespace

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
    bKeyChangedText = false;
    emit KeyDown(keyCode, shift); // the host's value steers us, not the box
    if (editor::isNavigationKey(keyCode) || pass.running())
        return;
    clearKeyFlags();
    UpdateTypingContext();
    if ((keyCode == editor::VkBack || keyCode == editor::VkDelete) && shift == 0)
        bDeleteKey = true;
    trackDelimiterKeyDown(keyCode, shift);
    if (handleEditingKey(keyCode, shift))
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
    if (keyCode == editor::VkReturn && shift == 0 && !editor::isRaw(m_Mode) && m_AutoIndent) {
        autoIndentEnter();
        return true;
    }
    if (keyCode == editor::VkBack && shift == 0 && isCommentMarkerMode())
        return backspaceOverIndent();
    return false;
}

void srcText::autoIndentEnter() {
    const QString line = GetCurrentLine(*rtfMain);
    const QString indent = GetIndent(line);
    {
        // A line with text gets re-coloured on the caret's move; a blank
        // one has nothing to colour.
        const QScopedValueRollback<bool> colouring(bColouring,
                                                   FindPrefix(1, QString(), line) != -1);
        const RichTextBox::EditStep step(*rtfMain);
        rtfMain->setSelText(QStringLiteral("\r\n") + indent);
    }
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
    const QScopedValueRollback<bool> colouring(bColouring, true);
    rtfMain->setUpdateLocked(true);
    rtfMain->setSelection(p - m_IndentValue, p);
    rtfMain->setSelText(QString());
    rtfMain->setUpdateLocked(false);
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
        const QStringView chunk = QStringView(t).mid(position - 1, n);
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
}

QString srcText::GetCurrentLine(RichTextBox& box) const {
    int lineStart = 0;
    return GetCurrentLineAndStart(box, lineStart);
}

QString srcText::GetCurrentLineAndStart(RichTextBox& box, int& lineStart) const {
    const int line = box.lineFromChar(box.selStart());
    const int start = box.lineIndex(line);
    lineStart = start + 1;
    const int docStart = box.toDocPos(start);
    return box.documentText(docStart, docStart + box.lineLength(start));
}

// --- block commands ---

std::vector<srcText::Step> srcText::insertionSteps(int from, int to,
                                                   std::function<rtf::Document()> replacement,
                                                   std::shared_ptr<int> end) {
    return {
        [this, from, to, replacement](SliceClock&) {
            // The user may have moved the caret while an engine ran.
            rtfMain->setSelection(from, to);
            rtfMain->beginInsertion(replacement());
            return true;
        },
        [this, end](SliceClock& clock) {
            if (!rtfMain->insertMore(clock))
                return false;
            *end = rtfMain->selStart(); // the caret ends after the insertion
            return true;
        },
    };
}

void srcText::InsertBlock(const QString& strString) {
    if (pass.running())
        return;
    auto busy = std::make_shared<BusyCursor>();
    ExtendSelectionToLineStart();
    const int blockStart = rtfMain->selStart();
    auto blockEnd = std::make_shared<int>(blockStart + rtfMain->selLength());
    const bool comment = !strString.isEmpty() &&
                         (strString == sCommentMarker || strString == QLatin1String("//")) &&
                         (isCLike() || isCommentMarkerMode());
    std::vector<Step> steps;
    if (!strString.isEmpty()) {
        steps = insertionSteps(
            blockStart, *blockEnd,
            [this, strString, comment] {
                rtfTemp.setDocument(rtfMain->selDocument());
                rtf::Document block = withPrefixes(rtfTemp, lineStarts(rtfTemp.text()), strString);
                if (comment)
                    colourAll(block, m_Colour_Comment);
                rtfTemp.clear();
                return block;
            },
            blockEnd);
    }
    steps.push_back([this, blockStart, blockEnd, comment](SliceClock&) {
        if (comment) {
            // The comment runs to the end of the last line, also when the
            // selection ended inside it.
            const int lastLine = rtfMain->lineIndex(rtfMain->lineFromChar(*blockEnd));
            const int lineEnd = lastLine + rtfMain->lineLength(lastLine);
            if (lineEnd > *blockEnd) {
                rtfMain->setSelection(*blockEnd, lineEnd);
                rtfMain->setSelColor(m_Colour_Comment);
            }
        }
        rtfMain->setSelection(blockStart, *blockEnd);
        Refresh();
        bLineDirty = true;
        return true;
    });
    startPass(std::move(steps), *blockEnd - blockStart, [busy]() mutable { busy.reset(); });
}

void srcText::RemoveBlock(const QString& prefix) {
    if (pass.running())
        return;
    auto busy = std::make_shared<BusyCursor>();
    ExtendSelectionToLineStart();
    const int blockStart = rtfMain->selStart();
    auto blockEnd = std::make_shared<int>(blockStart + rtfMain->selLength());
    rtfTemp.setDocument(rtfMain->selDocument());
    const QString& text = rtfTemp.text();
    const QString indentSpaces(m_IndentValue, QLatin1Char(' '));
    QVector<std::pair<int, int>> cuts;
    for (int at : lineStarts(text)) {
        if (prefix == indentSpaces) {
            if (QStringView(text).mid(at, prefix.size()) == prefix)
                cuts.push_back({at, int(prefix.size())});
        } else {
            const int k = FindPrefix(at + 1, prefix);
            if (k >= 0)
                cuts.push_back({at + k - 1, int(prefix.size())});
        }
    }
    std::vector<Step> steps;
    if (!cuts.isEmpty()) {
        rtfTemp.setDocument(withoutRanges(rtfTemp, cuts));
        if (prefix == sCommentMarker || prefix == QLatin1String("//")) {
            steps.push_back([this](SliceClock&) {
                scanStep = ColourTempBox(false);
                return true;
            });
            steps.push_back([this](SliceClock& clock) { return !scanStep || scanStep(clock); });
        }
        for (Step& step : insertionSteps(
                 blockStart, *blockEnd,
                 [this] {
                     scanStep = nullptr;
                     rtfTemp.setSelection(0, -1);
                     return rtfTemp.selectionDocument();
                 },
                 blockEnd))
            steps.push_back(std::move(step));
    }
    steps.push_back([this, blockStart, blockEnd](SliceClock&) {
        rtfMain->setSelection(blockStart, *blockEnd);
        rtfTemp.clear();
        // The update lock as the block command leaves it (a busy host keeps
        // drawing locked).
        BeginUpdate();
        EndUpdate();
        bLineDirty = true;
        return true;
    });
    startPass(std::move(steps), *blockEnd - blockStart, [busy]() mutable { busy.reset(); });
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

rtf::Document srcText::indentedCode(int from, int to) {
    const int lineStart = rtfMain->lineIndex(rtfMain->lineFromChar(from));
    const QString& code = rtfTemp.text();
    // The line the code begins: what stands before it on its line, its first
    // line and, when it has no break, the rest of the line after it.
    const int codeBreak = int(code.indexOf(QLatin1String("\r\n")));
    QString line = rtfMain->documentText(rtfMain->toDocPos(lineStart), rtfMain->toDocPos(from)) +
                   code.left(codeBreak < 0 ? code.size() : codeBreak);
    if (codeBreak < 0) {
        const int rest = rtfMain->toDocPos(to);
        const QTextBlock block = rtfMain->document()->findBlock(rest);
        line += rtfMain->documentText(rest, block.position() + block.length() - 1);
    }
    const QString indent = GetIndent(line);
    // The lines as the document holds them once the code is in: a line
    // break takes the format of the text before it.
    rtfMain->setSelection(lineStart, from);
    rtf::Document lines = rtfMain->selDocument();
    const int head = int(editor::withCrLf(lines.plainText()).size());
    rtfTemp.setSelection(0, -1);
    lines.runs += rtfTemp.selectionDocument().runs;
    ScratchBox block;
    block.setDocument(breaksInFormatBefore(lines));
    // Every line of the code after the first gets the indentation; in HTML
    // the first line gets it too.
    const bool html = m_Mode == LanguageMode::HTML;
    QVector<int> places;
    if (!indent.isEmpty())
        for (int at : lineStarts(block.text()))
            if (at > 0 || html)
                places.push_back(at);
    rtf::Document indented = withPrefixes(block, places, indent);
    if (html && !indent.isEmpty()) {
        rtfMain->setSelection(lineStart, to);
        return indented;
    }
    // The head stays as it is.
    block.setDocument(indented);
    block.setSelection(head, -1);
    rtfMain->setSelection(from, to);
    return block.selectionDocument();
}

// The code goes in coloured in the current mode, and every line of it after
// the first takes the indentation of the line the insertion begins in.
void srcText::InsertCode(QString strCode, bool, bool) {
    if (pass.running())
        return;
    UpdateTypingContext();
    m_Modified = true;
    bLineDirty = true;
    if (m_Mode == LanguageMode::RawText) {
        rtfMain->setSelText(strCode);
        return;
    }
    SaveCursorPos();
    int from = lSavedStart;
    const int to = lSavedStart + lSavedLength;
    if (isCLike() && iContext == TypingContext::InsideComment) {
        // Inside a block comment: the comment's start goes in again with the
        // code, so the code is coloured as part of the comment.
        const int open = lastMarkerBefore(CommentMarkers::Opener, lSavedStart + 1);
        if (open >= 0) {
            rtfMain->setSelection(open, lSavedStart);
            strCode = rtfMain->selText() + strCode;
            from = open;
        }
    }
    auto end = std::make_shared<int>(from);
    std::vector<Step> steps{
        [this, strCode](SliceClock&) {
            rtfTemp.setText(strCode);
            scanStep = ColourTempBox(true);
            return true;
        },
        [this](SliceClock& clock) { return !scanStep || scanStep(clock); },
        [this, from, to](SliceClock&) {
            scanStep = nullptr;
            rtfMain->beginInsertion(indentedCode(from, to));
            return true;
        },
        [this, end](SliceClock& clock) {
            if (!rtfMain->insertMore(clock))
                return false;
            *end = rtfMain->selStart();
            return true;
        },
        [this, end](SliceClock&) {
            lSavedStart = *end;
            lSavedLength = 0;
            iContext = contextAt(lSavedStart);
            if (isCLike() && iContext == TypingContext::InsideComment) {
                const int open = lastMarkerBefore(CommentMarkers::Opener, lSavedStart + 1);
                const int close = firstMarkerFrom(CommentMarkers::Closer, lSavedStart);
                if (open >= 0) {
                    rtfMain->setSelection(open, close < 0 ? -1 : close + 2);
                    rtfMain->setSelColor(m_Colour_Comment);
                }
            }
            RestoreCursorPos();
            bLineDirty = true;
            lLastPos = rtfMain->selStart() + rtfMain->selLength();
            lLastLine = rtfMain->lineFromChar(lLastPos);
            rtfTemp.clear();
            return true;
        },
    };
    startPass(std::move(steps), strCode.size());
}
