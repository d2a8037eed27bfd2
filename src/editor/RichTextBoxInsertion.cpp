// Replacements and loaded files going in by parts, and saving.
#include "editor/RichTextBox.h"

#include "editor/LanguageModes.h"
#include "editor/ReadAhead.h"
#include "editor/RichTextBoxParts.h"
#include "editor/SlicedWork.h"

#include <QScopedValueRollback>
#include <QTextBlock>
#include <algorithm>

namespace editor {

using namespace box_parts;

// Turns the selection into RTF and back, replaces it at once or by parts, and loads and saves
// files. A replacement by parts and a plain file's load share one job, insertion: beginInsertion
// or fillDocument sets it up, insertMore is called until it answers true, and finishInsertion ends
// it. keepsUndo tells the two apart: a replacement is one undo step, while a load runs with undo
// switched off and keeps its source lines in loading until all is in. A plain-text save reads
// those lines while they last.
rtf::Document RichTextBox::selDocument() const {
    const QTextCursor c = textCursor();
    return range(c.selectionStart(), c.selectionEnd());
}

QString RichTextBox::selRTF() const {
    return rtf::write(selDocument());
}

QString RichTextBox::rtfOf(int docFrom, int docTo) const {
    return rtf::write(range(docFrom, docTo));
}

void RichTextBox::setSelRTF(const QString& rtfText) {
    replaceSelection(rtf::read(rtfText));
}

void RichTextBox::replaceSelection(const rtf::Document& replacement) {
    reportedEdit([&] { replaceSelectionNow(replacement); });
}

// Text that is the same but for letter case is recoloured where it stands, in the undo step
// before; anything else is removed and inserted anew in an edit block begun at the caret.
// Replacing dim x by Dim x takes the first way and respells one character.
void RichTextBox::replaceSelectionNow(const rtf::Document& replacement) {
    const QTextCursor selection = textCursor();
    const int from = selection.selectionStart();
    const int to = selection.selectionEnd();
    const QString newText = withLf(replacement.plainText());
    const QString oldText = rawText(from, to);
    int end = from + int(newText.size());
    // Equal sizes are asked for as well, since the characters are then compared index by index.
    if (newText.compare(oldText, Qt::CaseInsensitive) == 0 && newText.size() == oldText.size()) {
        // Colouring: same text, new formats and perhaps a new spelling. Only
        // what differs is touched, in the undo step of the edit before.
        ColourStep step(*this);
        // Text indices at which a continuing block's separator sits in the
        // document: the document positions run ahead of the text by those.
        std::vector<int> cuts;
        // Each cut is less by the separators counted before it. With from at 100 and continuing
        // blocks at 111 and 121, the cuts are 10 and 19, so docAt(9) is 109, docAt(10) is 111 and
        // docAt(19) is 121.
        if (!continuedBlocks().empty())
            for (QTextBlock b = document()->findBlock(from).next();
                 b.isValid() && b.position() <= to; b = b.next())
                if (continuesLine(b))
                    cuts.push_back(b.position() - from - int(cuts.size()) - 1);
        auto docAt = [&](int k) {
            return from + k + int(std::upper_bound(cuts.begin(), cuts.end(), k) - cuts.begin());
        };
        if (!newText.isEmpty())
            end = docAt(int(newText.size()) - 1) + 1;
        int at = 0;
        for (const rtf::Run& run : replacement.runs) {
            const QString text = withLf(run.text);
            if (text.isEmpty())
                continue;
            for (int k = 0; k < text.size(); ++k)
                if (text[k] != oldText[at + k])
                    step.respell(docAt(at + k), text[k], run.format);
            // The end is one past the last character's own position, as docAt of the next index
            // would step over a separator that follows: for a first run of 10 characters with a
            // cut at 10 it is from + 10, not from + 11.
            step.recolour(docAt(at), docAt(at + int(text.size()) - 1) + 1, run.format);
            at += int(text.size());
        }
        if (step.changed())
            pendingChange = true;
    } else {
        // Only quiet is set, not formatting, so textEdited still goes out while Change waits for
        // the report.
        const QScopedValueRollback<bool> ownEdit(quiet, true);
        typingGroup = false;
        QTextCursor c = textCursor(); // an undo brings the caret back to it
        c.beginEditBlock();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        for (const rtf::Run& run : replacement.runs)
            c.insertText(withLf(run.text), charFormat(run.format));
        end = c.position();
        startLinesBetween(c, from, end);
        c.endEditBlock();
        pendingChange = true;
    }
    QTextCursor after = textCursor();
    after.setPosition(end);
    setTextCursor(after);
}

void RichTextBox::beginInsertion(const rtf::Document& content) {
    FormattedText text;
    for (const rtf::Run& run : content.runs)
        text.append(withLf(run.text), run.format);
    beginInsertion(std::move(text));
}

void RichTextBox::beginInsertion(FormattedText content) {
    dropInsertion();
    Insertion job;
    job.text = std::move(content.text);
    job.runs = std::move(content.runs);
    if (job.runs.isEmpty())
        job.runs.push_back({job.text.size(), rtf::Format()});
    job.runLeft = job.runs.first().length;
    // Read again when the first part goes in, as the selection may have moved by then.
    job.position = textCursor().selectionStart();
    insertion = std::move(job);
}

QString RichTextBox::insertionText() const {
    return insertion ? insertion->text.mid(insertion->offset) : QString();
}

qsizetype RichTextBox::insertionLeft() const {
    return insertion ? insertion->text.size() - insertion->offset : 0;
}

QVector<qsizetype> RichTextBox::insertionContinuations() const {
    QVector<qsizetype> out;
    if (!insertion || !loading)
        return out;
    const QString& text = insertion->text;
    int block = 0;
    qsizetype blockStart = 0;
    for (const SourceLines::Mark& mark : loading->marks) {
        if (!mark.continuesLine || mark.block == 0)
            continue;
        // Block n starts after the nth line break, and the walk goes on from the mark before. With
        // the lines ab, cd and ef and block 2 continuing, the starts are 3 and 6 and the break is
        // at 5; with an offset of 3 the answer is 2.
        for (; block < mark.block; ++block)
            blockStart = text.indexOf(QLatin1Char('\n'), blockStart) + 1;
        if (blockStart - 1 >= insertion->offset)
            out.push_back(blockStart - 1 - insertion->offset);
    }
    return out;
}

bool RichTextBox::formatInsertion(const FormatRuns& runs) {
    if (!insertion)
        return false;
    qsizetype total = 0;
    for (const FormatRun& run : runs)
        total += run.length;
    // The runs must cover just what is left: of 100 characters with 40 already in, they must total
    // 60.
    if (total != insertion->text.size() - insertion->offset)
        return false;
    insertion->runs = runs; // for the text from the offset on
    insertion->run = 0;
    insertion->runLeft = runs.isEmpty() ? 0 : runs.first().length;
    return true;
}

bool RichTextBox::insertMore(SliceClock& clock) {
    if (!insertion)
        return true;
    Insertion& job = *insertion;
    {
        // quiet holds back Change and inEdit holds back SelChange, but textEdited still goes out,
        // so its listeners see the text grow slice by slice.
        const QScopedValueRollback<bool> ownEdit(quiet, true);
        const QScopedValueRollback<bool> noReport(inEdit, true);
        typingGroup = false;
        QTextCursor c = textCursor(); // an undo brings the caret back to it
        if (job.started) {
            c.joinPreviousEditBlock();
        } else {
            c.beginEditBlock();
            const QTextCursor selection = textCursor();
            job.position = job.from = selection.selectionStart();
            job.toRemove = selection.selectionEnd() - job.position;
            job.started = true;
        }
        // The selection goes first, by parts too: removing many lines costs
        // as much as putting them in.
        while (job.toRemove > 0 && !clock.expired()) {
            // The position stays put, as the text after the removed part moves up: 40000
            // characters go as 16384, 16384 and 7232.
            const int part = std::min(job.toRemove, 16 * 1024);
            c.setPosition(job.position);
            c.setPosition(job.position + part, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            job.toRemove -= part;
            clock.spend(part);
        }
        // A caret where the text goes in would be pushed along with it.
        const int caret = textCursor().position();
        const bool caretAtInsertion = !textCursor().hasSelection() && caret == job.position;
        c.setPosition(job.position);
        const qsizetype partSize = 16 * 1024;
        QTextCharFormat format;
        int formatOfRun = -1;
        while (job.toRemove <= 0 && job.offset < job.text.size() && !clock.expired()) {
            // Parts of whole lines where the text allows, so a part ends a line.
            qsizetype size = std::min(partSize, job.text.size() - job.offset);
            if (job.offset + size < job.text.size()) {
                // The search begins at the character just past the part, so a break there is taken
                // in and the part grows by one. With breaks at 16000 and 17000, the first part
                // ends after the one at 16000 and has 16001 characters; a part without a break is
                // cut inside its line.
                const qsizetype lineEnd =
                    job.text.lastIndexOf(QLatin1Char('\n'), job.offset + size);
                if (lineEnd >= job.offset)
                    size = lineEnd + 1 - job.offset;
            }
            for (qsizetype left = size; left > 0;) {
                while (job.runLeft == 0 && job.run + 1 < job.runs.size())
                    job.runLeft = job.runs[++job.run].length;
                if (job.runLeft == 0) // runs short of the text: the rest as the last
                    job.runLeft = left;
                const qsizetype piece = std::min(left, job.runLeft);
                if (formatOfRun != job.run) {
                    format = charFormat(job.runs[job.run].format);
                    formatOfRun = job.run;
                }
                // The document copies what goes in; no copy of our own.
                c.insertText(QString::fromRawData(job.text.constData() + job.offset, piece),
                             format);
                job.offset += piece;
                job.runLeft -= piece;
                left -= piece;
            }
            clock.spend(size);
        }
        job.position = c.position();
        const bool done = job.toRemove <= 0 && job.offset >= job.text.size();
        if (done && job.keepsUndo)
            startLinesBetween(c, job.from, job.position);
        c.endEditBlock();
        if (loading) {
            // The blocks before the last are whole: the last still grows,
            // and the blocks split from it take its format.
            const int whole = done ? loading->blockCount : document()->blockCount() - 1;
            applyLineMarks(*document(), *loading, marksApplied, whole);
            marksApplied = whole;
        }
        // A load leaves a caret that stood at the insertion point where it was; a replacement's
        // caret is set in finishInsertion.
        if (caretAtInsertion && !job.keepsUndo)
            setCursorRange(caret, caret);
    }
    if (job.toRemove > 0 || job.offset < job.text.size())
        return false;
    // Called after the inner scope, so quiet and inEdit have their former values again when the
    // edit is reported. It resets insertion, so job must not be used after it.
    finishInsertion();
    return true;
}

void RichTextBox::finishInsertion() {
    const bool undoable = insertion->keepsUndo;
    const int end = insertion->position;
    insertion.reset();
    if (!undoable) {
        loading.reset();
        document()->setUndoRedoEnabled(true);
        return; // a load reports itself
    }
    reportedEdit([&] {
        pendingChange = true;
        QTextCursor after = textCursor();
        after.setPosition(end);
        setTextCursor(after);
    });
}

// A load given up halfway has undo switched off, and it must come back on here. The text already
// put in stays in the document.
void RichTextBox::dropInsertion() {
    if (insertion && !insertion->keepsUndo)
        document()->setUndoRedoEnabled(true);
    insertion.reset();
    loading.reset();
}

// --- files ---

void RichTextBox::fillDocument(SourceLines lines) {
    // Comes before undo is switched off, since dropping an unfinished load switches it on again.
    dropInsertion();
    {
        const QScopedValueRollback<bool> ownEdit(quiet, true);
        document()->setUndoRedoEnabled(false); // also empties both stacks
        document()->clear();
    }
    // Until the next load: an undo can bring continuing blocks back.
    mayContinue = std::any_of(lines.marks.begin(), lines.marks.end(),
                              [](const SourceLines::Mark& m) { return m.continuesLine; });
    continued.clear();
    continuedKnown = false;
    Insertion job;
    job.text = lines.text; // shared with the lines, not copied
    job.runs = {{job.text.size(), rtf::Format()}};
    job.runLeft = job.text.size();
    job.keepsUndo = false;
    insertion = std::move(job);
    loading = std::move(lines);
    marksApplied = 0;
}

bool RichTextBox::loadFile(const QString& path, int fileType) {
    if (!readIntoDocument(path, fileType))
        return false;
    SliceClock all = SliceClock::unlimited();
    // An unlimited clock puts all in with one call; after an RTF file nothing is waiting and it
    // answers true at once.
    insertMore(all);
    reportLoaded(path);
    return true;
}

bool RichTextBox::beginLoad(const QString& path, int fileType) {
    if (!readIntoDocument(path, fileType))
        return false;
    // Reported before the text is in; the calls of insertMore that follow bring it.
    reportLoaded(path);
    return true;
}

bool RichTextBox::readIntoDocument(const QString& path, int fileType) {
    if (fileType == fileTypeNumber(FileType::Text)) {
        SourceLines lines;
        platform::SourceFormat format;
        if (!takeReadAhead(path, &lines, &format)) {
            QString contents;
            // A file that can't be read returns before the document or sourceFormat is touched.
            if (!platform::readSourceFile(path, &contents, &format, &fileError))
                return false;
            lines = splitSourceLines(contents, format.lineBreak);
        }
        fillDocument(std::move(lines));
        sourceFormat = format;
    } else {
        QString contents;
        if (!platform::readCodePageTextFile(path, &contents, &fileError))
            return false;
        const rtf::Document parsed = rtf::read(contents);
        // Done only once the file is read, so a failed read leaves an unfinished insertion alone.
        // It also switches undo on again if a load had it off.
        dropInsertion();
        const QScopedValueRollback<bool> ownEdit(quiet, true);
        document()->clear();
        QTextCursor c(document());
        for (const rtf::Run& run : parsed.runs)
            c.insertText(withLf(run.text), charFormat(run.format));
        // Without this an undo would take the loaded text out again.
        document()->clearUndoRedoStacks();
    }
    return true;
}

void RichTextBox::reportLoaded(const QString& path) {
    loadedPath = path;
    typingGroup = false;
    pendingChange = true;
    setCursorRange(0, 0);
}

bool RichTextBox::saveFile(const QString& path, int fileType) {
    if (insertion && insertion->keepsUndo) {
        // A replacement still going in is finished first: it is one edit.
        SliceClock all = SliceClock::unlimited();
        insertMore(all);
    }
    // A load still going in isn't waited for, since sourceText takes the whole text from loading.
    if (fileType == fileTypeNumber(FileType::Text))
        return platform::writeSourceFile(path, sourceText(), sourceFormat, &fileError);
    return platform::writeCodePageTextFile(path, textRTF(), &fileError);
}

QString RichTextBox::sourceText() const {
    if (loading) // a load still going in: all of it
        return sourceTextOf(*loading);
    return sourceTextOf(*document(), sourceFormat.lineBreak);
}

bool RichTextBox::savesInItsEncoding() const {
    // sourceText lacks the rest of a replacement still going in, so that rest is checked on its
    // own; a load's text is whole in sourceText already.
    return platform::fitsSourceEncoding(sourceText(), sourceFormat) &&
           (!insertion || !insertion->keepsUndo ||
            platform::fitsSourceEncoding(insertionText(), sourceFormat));
}

void RichTextBox::saveAsUtf8() {
    // Only the code page is changed; a file in another encoding keeps it.
    if (sourceFormat.encoding == platform::SourceFormat::Encoding::CodePage)
        sourceFormat.encoding = platform::SourceFormat::Encoding::Utf8;
}

} // namespace editor
