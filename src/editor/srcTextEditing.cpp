// Editing assistance of srcText: the key table, automatic indentation, the
// block commands and the coloured, re-indented insertion.
#include "editor/KeyCodes.h"
#include "editor/LinePlace.h"
#include "editor/RichTextBox.h"
#include "editor/SourceLines.h"
#include "editor/srcText.h"
#include "editor/srcTextEdit.h"

#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <utility>

using editor::LanguageMode;
using editor::RichTextBox;
using editor::ScratchBox;
using editor::SliceClock;
using editor::TypingContext;

namespace {

// Every run in the foreground colour, keeping its background.
void colourAll(editor::FormattedText& text, qint64 colour) {
    for (editor::FormatRun& run : text.runs)
        run.format.colour = colour;
}

// Pasted text with the document's line breaks.
QString withLineFeeds(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace

QString srcText::indentStep() const {
    return isCommentMarkerMode() ? QString(m_IndentValue, QLatin1Char(' ')) : QStringLiteral("\t");
}

void srcText::clearKeyFlags() {
    bDeleteKey = bDelimChanged = false;
}

void srcText::rtfMain_KeyDown(int& KeyCode, int& Shift) {
    int keyCode = KeyCode;
    int shift = Shift;
    bKeyChangedText = false;
    // The box's own undo and redo keys (Ctrl+Z, Ctrl+Y).
    bUndoKey = shift == editor::CtrlKey && (keyCode == 'Z' || keyCode == 'Y');
    emit KeyDown(keyCode, shift); // the host's value steers us, not the box
    if (editor::isNavigationKey(keyCode) || pass.running())
        return;
    clearKeyFlags();
    // Return leaves the line: it is coloured now, with the typing that made
    // it, so that taking the Return back leaves it coloured. An edit that
    // reaches other lines, or a line too long to colour at once, is coloured
    // after the Return as before: no pass may hold the text it goes into.
    if (keyCode == editor::VkReturn && shift == 0)
        recolourEdited(false, true);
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
        case editor::VkSlash:
            toggleLineComments();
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
    // Beyond the marker modes, as editors do: whole lines move in and out.
    if (keyCode == editor::VkTab && !editor::isRaw(m_Mode)) {
        if (shift == editor::ShiftKey) {
            Outdent();
            return true;
        }
        if (shift == 0 && rtfMain->selText().contains(QLatin1Char('\n'))) {
            Indent();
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

std::vector<srcText::Step> srcText::readSteps(const std::shared_ptr<Edit>& edit, int from, int to) {
    return {
        [this, edit, from, to](SliceClock& clock) {
            edit->reader.emplace(*rtfMain, rtfMain->toDocPos(from), rtfMain->toDocPos(to));
            clock.spend(to - from);
            return true;
        },
        [edit](SliceClock& clock) {
            if (!edit->reader->readMore(clock))
                return false;
            edit->text = edit->reader->take();
            edit->reader.reset();
            return true;
        },
    };
}

std::vector<srcText::Step> srcText::insertionSteps(const std::shared_ptr<Edit>& edit) {
    return {
        [this, edit](SliceClock& clock) {
            if (!edit->changed)
                return true;
            // The user may have moved the caret while an engine ran.
            rtfMain->setSelection(edit->from, edit->to);
            clock.spend(edit->text.text.size());
            rtfMain->beginInsertion(std::move(edit->text));
            return true;
        },
        [this, edit](SliceClock& clock) {
            if (!edit->changed)
                return true;
            if (!rtfMain->insertMore(clock))
                return false;
            edit->end = rtfMain->selStart(); // the caret ends after the insertion
            return true;
        },
    };
}

editor::FormattedText srcText::selectedLines(int from, int to) const {
    return rtfMain->formattedText(rtfMain->toDocPos(from), rtfMain->toDocPos(to));
}

void srcText::addSteps(std::vector<Step>& steps, std::vector<Step> more) {
    for (Step& step : more)
        steps.push_back(std::move(step));
}

void srcText::InsertBlock(const QString& strString) {
    if (pass.running())
        return;
    auto busy = std::make_shared<BusyCursor>();
    ExtendSelectionToLineStart();
    auto edit = std::make_shared<Edit>();
    edit->from = rtfMain->selStart();
    edit->to = edit->end = edit->from + rtfMain->selLength();
    edit->changed = !strString.isEmpty();
    const bool comment = edit->changed &&
                         (strString == sCommentMarker || strString == QLatin1String("//")) &&
                         (isCLike() || isCommentMarkerMode());
    std::vector<Step> steps;
    if (edit->changed) {
        steps = readSteps(edit, edit->from, edit->to);
        steps.push_back([this, edit, strString, comment](SliceClock& clock) {
            clock.spend(edit->text.text.size());
            edit->text = edit->text.withPrefixes(editor::lineStarts(edit->text.text), strString);
            if (comment)
                colourAll(edit->text, m_Colour_Comment);
            return true;
        });
        addSteps(steps, insertionSteps(edit));
    }
    steps.push_back([this, edit, comment](SliceClock&) {
        if (comment) {
            // The comment runs to the end of the last line, also when the
            // selection ended inside it.
            const int lastLine = rtfMain->lineIndex(rtfMain->lineFromChar(edit->end));
            const int lineEnd = lastLine + rtfMain->lineLength(lastLine);
            if (lineEnd > edit->end) {
                rtfMain->setSelection(edit->end, lineEnd);
                rtfMain->setSelColor(m_Colour_Comment);
            }
        }
        rtfMain->setSelection(edit->from, edit->end);
        Refresh();
        return true;
    });
    startPass(std::move(steps), edit->to - edit->from, [this, busy]() mutable {
        busy.reset();
        recolourEdited(false);
    });
}

void srcText::RemoveBlock(const QString& prefix) {
    if (pass.running())
        return;
    auto busy = std::make_shared<BusyCursor>();
    ExtendSelectionToLineStart();
    auto edit = std::make_shared<Edit>();
    edit->from = rtfMain->selStart();
    edit->to = edit->end = edit->from + rtfMain->selLength();
    std::vector<Step> steps = readSteps(edit, edit->from, edit->to);
    steps.push_back([this, edit, prefix](SliceClock& clock) {
        const QString& text = edit->text.text;
        clock.spend(text.size());
        const QString indentSpaces(m_IndentValue, QLatin1Char(' '));
        QVector<std::pair<qsizetype, qsizetype>> cuts;
        if (!text.isEmpty()) {
            for (qsizetype at : editor::lineStarts(text)) {
                if (prefix == indentSpaces) {
                    if (QStringView(text).mid(at, prefix.size()) == prefix)
                        cuts.push_back({at, prefix.size()});
                } else {
                    const int k = FindPrefix(int(at) + 1, prefix, text);
                    if (k >= 0)
                        cuts.push_back({at + k - 1, prefix.size()});
                }
            }
        }
        // Nothing removed: the text stays as it is.
        edit->changed = !cuts.isEmpty();
        if (edit->changed)
            edit->text = edit->text.without(cuts);
        return true;
    });
    if (prefix == sCommentMarker || prefix == QLatin1String("//")) {
        steps.push_back([this, edit](SliceClock& clock) {
            if (edit->changed) {
                clock.spend(edit->text.text.size());
                rtfTemp.setFormattedText(edit->text);
                scanStep = ColourTempBox(false);
            }
            return true;
        });
        steps.push_back([this](SliceClock& clock) { return !scanStep || scanStep(clock); });
        steps.push_back([this, edit](SliceClock& clock) {
            if (scanStep) {
                clock.spend(edit->text.text.size());
                edit->text.runs = rtfTemp.runsOver(edit->text.text);
                scanStep = nullptr;
            }
            return true;
        });
    }
    addSteps(steps, insertionSteps(edit));
    steps.push_back([this, edit](SliceClock&) {
        rtfMain->setSelection(edit->from, edit->end);
        rtfTemp.clear();
        // The update lock as the block command leaves it (a busy host keeps
        // drawing locked).
        BeginUpdate();
        EndUpdate();
        return true;
    });
    startPass(std::move(steps), edit->to - edit->from, [this, busy]() mutable {
        busy.reset();
        recolourEdited(false);
    });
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

// Uncomments when every line of the selection with text in it is commented
// as Uncomment finds it (indented markers only in the marker modes). The
// lines are those the selection covers: one that it ends at the start of is
// left alone. The caret, or the selection, keeps its place in the text.
void srcText::toggleLineComments() {
    const QString marker = isCommentMarkerMode() ? sCommentMarker : QStringLiteral("//");
    if (pass.running() || marker.isEmpty() || !(isCLike() || isCommentMarkerMode()))
        return;
    const QTextDocument& document = *rtfMain->document();
    const QTextCursor cursor = rtfMain->textCursor();
    const int from = document.findBlock(cursor.selectionStart()).position();
    int to = cursor.selectionEnd();
    const QTextBlock last = document.findBlock(to);
    if (cursor.hasSelection() && to > from && last.position() == to && !editor::continuesLine(last))
        --to; // before the break that ends the line above
    const QTextBlock lastLine = document.findBlock(to);
    to = lastLine.position() + lastLine.length() - 1; // the whole line
    bool commented = false;
    for (const QString& line : rtfMain->documentText(from, to).split('\n')) {
        const QString shown = isCommentMarkerMode() ? line.trimmed() : line;
        if (shown.isEmpty())
            continue;
        commented = shown.startsWith(marker);
        if (!commented)
            break;
    }
    const editor::LinePlace anchor(document, cursor.anchor());
    const editor::LinePlace caret(document, cursor.position());
    const bool selection = cursor.hasSelection();
    // Where the marker goes in, or is taken out, on a line as it was.
    const auto markerColumn = [this, commented](const QString& line) {
        return commented && isCommentMarkerMode() ? int(GetIndent(line).size()) : 0;
    };
    connect(
        this, &srcText::PassEnded, this,
        [this, &document, anchor, caret, selection, markerColumn] {
            QTextCursor placed(rtfMain->document());
            placed.setPosition(anchor.now(document, markerColumn(anchor.lineBefore()), selection));
            placed.setPosition(caret.now(document, markerColumn(caret.lineBefore()), selection),
                               QTextCursor::KeepAnchor);
            rtfMain->setTextCursor(placed);
        },
        Qt::SingleShotConnection);
    rtfMain->setSelection(rtfMain->fromDocPos(from), rtfMain->fromDocPos(to));
    if (commented)
        UncommentBlock();
    else
        CommentBlock();
}

void srcText::Indent() {
    InsertBlock(indentStep());
}

void srcText::Outdent() {
    RemoveBlock(indentStep());
}

// --- insertion ---

// The code goes in coloured in the current mode, and every line of it after
// the first takes the indentation of the line the insertion begins in.
void srcText::InsertCode(QString strCode, bool, bool) {
    if (pass.running())
        return;
    UpdateTypingContext();
    m_Modified = true;
    if (m_Mode == LanguageMode::RawText) {
        rtfMain->setSelText(strCode);
        return;
    }
    SaveCursorPos();
    auto edit = std::make_shared<Edit>();
    edit->from = lSavedStart;
    edit->to = lSavedStart + lSavedLength;
    const QString code = withLineFeeds(strCode);
    const bool html = m_Mode == LanguageMode::HTML;
    std::vector<Step> steps{
        [this, code](SliceClock& clock) {
            clock.spend(code.size());
            rtfTemp.setText(code);
            scanStep = ColourTempBox(true);
            return true;
        },
        [this](SliceClock& clock) { return !scanStep || scanStep(clock); },
        [this, edit, code](SliceClock& clock) {
            scanStep = nullptr;
            clock.spend(code.size());
            // The code's line as the document will hold it: what stands before
            // it on its line, then the code.
            const int lineStart = rtfMain->lineIndex(rtfMain->lineFromChar(edit->from));
            edit->text = selectedLines(lineStart, edit->from);
            edit->head = edit->text.text.size();
            edit->text.append(editor::FormattedText{code, rtfTemp.runsOver(code)}, 0, code.size());
            rtfTemp.clear();
            // Its indentation, which reaches into the rest of the line when the
            // code has no break.
            const qsizetype codeBreak = code.indexOf(QLatin1Char('\n'));
            QString line =
                edit->text.text.left(edit->head + (codeBreak < 0 ? code.size() : codeBreak));
            if (codeBreak < 0) {
                const int rest = rtfMain->toDocPos(edit->to);
                const QTextBlock block = rtfMain->document()->findBlock(rest);
                line += rtfMain->documentText(rest, block.position() + block.length() - 1);
            }
            edit->indent = GetIndent(line);
            return true;
        },
        [edit](SliceClock& clock) {
            // The line breaks in the formats the document will give them, as
            // the indentation copies take their formats from them.
            clock.spend(edit->text.text.size());
            edit->text = edit->text.breaksInFormatBefore();
            return true;
        },
        [this, edit, html](SliceClock& clock) {
            // Every line of the code after the first gets the indentation; in
            // HTML the first line gets it too.
            clock.spend(edit->text.text.size());
            QVector<qsizetype> places;
            if (!edit->indent.isEmpty())
                for (qsizetype at : editor::lineStarts(edit->text.text))
                    if (at > 0 || html)
                        places.push_back(at);
            edit->text = edit->text.withPrefixes(places, edit->indent);
            if (html && !edit->indent.isEmpty()) {
                edit->from = rtfMain->lineIndex(rtfMain->lineFromChar(edit->from));
                return true;
            }
            // The head stays as it is.
            editor::FormattedText tail;
            tail.append(edit->text, edit->head, edit->text.text.size());
            edit->text = std::move(tail);
            return true;
        },
    };
    addSteps(steps, insertionSteps(edit));
    steps.push_back([this, edit](SliceClock&) {
        lSavedStart = edit->end;
        lSavedLength = 0;
        RestoreCursorPos();
        lLastPos = rtfMain->selStart() + rtfMain->selLength();
        lLastLine = rtfMain->lineFromChar(lLastPos);
        return true;
    });
    // The code is coloured where it lands, as a whole pass colours it there.
    startPass(std::move(steps), strCode.size(), [this] { recolourEdited(false); });
}
