/*
 * Carries out the Replace dialog's buttons on the active document. Find Next and Replace work at
 * once from the selection and share selectNext, which searches a fresh copy of the text. Replace
 * All works in two halves: replaceAll stores the matches, the editor and the document's revision,
 * and a timer then calls finishReplaceAll to make the change. Everything found is a position in
 * one state of the text, so it is used before an edit or found again after one.
 */
#include "search/ReplaceCommands.h"

#include "commands/CommandTable.h"
#include "documents/DocumentHost.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "search/DocumentReplace.h"
#include "search/SearchStatus.h"
#include "search/TextSearch.h"
#include "search/frmReplace.h"

#include <QLineEdit>
#include <QTextDocument>
#include <QTimer>

namespace {

// The selection in document positions.
std::pair<int, int> selection(const srcText& code) {
    // The start is never after the end, whichever way the selection was dragged.
    const QTextCursor cursor = code.RTFBox()->textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd()};
}

// A match of the text, by the document's positions.
void select(srcText& code, const search::DocumentText& text, qsizetype at, qsizetype length) {
    const editor::RichTextBox& box = *code.RTFBox();
    // The two ends are mapped differently, so a match that touches a break between blocks of one
    // line does not take in the separator outside it.
    code.SetSelection(box.fromDocPos(text.startInDocument(at)),
                      box.fromDocPos(text.endInDocument(at + length)));
}

} // namespace

ReplaceCommands::ReplaceCommands(QWidget& dialogParent, documents::DocumentHost& documents,
                                 search::SearchStatus& status, QObject* parent)
    : QObject(parent), dialogParent(dialogParent), documents(documents), status(status) {
    // A timer of its own, not a queued call: the window paints and takes
    // input between the two halves of a Replace All.
    replaceLater.setSingleShot(true);
    replaceLater.setInterval(0);
    connect(&replaceLater, &QTimer::timeout, this, &ReplaceCommands::finishReplaceAll);
}

ReplaceCommands::~ReplaceCommands() {
    // The parent widget may have deleted the dialog first; the QPointer is then null and this does
    // nothing.
    delete replaceDialog.data();
}

void ReplaceCommands::registerCommands(commands::CommandRegistry& registry) {
    using commands::EnabledWhen;
    commands::addCommands<ReplaceCommands>(
        registry, *this,
        {{"mnuEditReplace", "R&eplace...", &ReplaceCommands::mnuEditReplace_Click,
          EnabledWhen::when(commands::bit(commands::Situation::DocumentActive)),
          QKeySequence(Qt::CTRL | Qt::Key_H)}});
}

frmReplace* ReplaceCommands::dialog() const {
    return replaceDialog;
}

srcText* ReplaceCommands::activeCode() const {
    frmDocument* document = documents.activeDocument();
    return document ? document->code : nullptr;
}

// The dialog is shown without blocking the window, so its buttons can be pressed after the last
// document has closed.
srcText* ReplaceCommands::codeToSearch() {
    srcText* code = activeCode();
    if (!code)
        status.showSearchStatus(search::noDocumentText());
    return code;
}

void ReplaceCommands::mnuEditReplace_Click() {
    // Made on first use and kept, so its signals are connected once and its fields keep their text
    // between uses.
    if (!replaceDialog) {
        replaceDialog = new frmReplace(&dialogParent);
        connect(replaceDialog, &frmReplace::findNextRequested, this, &ReplaceCommands::findNext);
        connect(replaceDialog, &frmReplace::replaceRequested, this, &ReplaceCommands::replace);
        connect(replaceDialog, &frmReplace::replaceAllRequested, this,
                &ReplaceCommands::replaceAll);
    }
    if (srcText* code = activeCode()) {
        const QString selected = code->SelText();
        if (!selected.isEmpty() && !selected.contains(QLatin1Char('\r')) &&
            !selected.contains(QLatin1Char('\n')))
            replaceDialog->txtFind()->setText(selected);
    }
    replaceDialog->show();
    replaceDialog->raise();
    replaceDialog->activateWindow();
    replaceDialog->txtFind()->setFocus();
    // With the text selected, typing replaces it.
    replaceDialog->txtFind()->selectAll();
}

// The callers make sure that the dialog exists and its find text is not empty. When nothing is
// found the selection stays as it was.
bool ReplaceCommands::selectNext(srcText& code, int docFrom) {
    const QString what = replaceDialog->txtFind()->text();
    const search::DocumentText text(code);
    const search::Match match =
        search::nextMatch(text.text(), what, text.fromDocument(docFrom), replaceDialog->options());
    if (match.position < 0) {
        status.showSearchStatus(search::notFoundText(what));
        return false;
    }
    select(code, text, match.position, what.size());
    // The match is selected all the same; the message tells that the search went past the end and
    // on from the start.
    if (match.wrapped)
        status.showSearchStatus(search::passedEndText(true));
    return true;
}

void ReplaceCommands::findNext() {
    srcText* code = codeToSearch();
    if (!code || !replaceDialog || replaceDialog->txtFind()->text().isEmpty())
        return;
    // Going on from the selection's end passes over the match selected now.
    selectNext(*code, selection(*code).second);
}

void ReplaceCommands::replace() {
    srcText* code = codeToSearch();
    if (!code || !replaceDialog || replaceDialog->txtFind()->text().isEmpty())
        return;
    const QString what = replaceDialog->txtFind()->text();
    const QString with = replaceDialog->txtReplace()->text();
    const auto [docStart, docEnd] = selection(*code);
    const search::DocumentText text(*code);
    const qsizetype start = text.fromDocument(docStart);
    // The selection counts as a match only if it has the length of the find text and the dialog's
    // options accept it there. Anything else is left unchanged, and the button just finds the next
    // match.
    if (text.fromDocument(docEnd) - start == what.size() &&
        search::isMatchAt(text.text(), start, what, replaceDialog->options())) {
        if (!search::replaceMatches(*code, text, {start}, what.size(), with)) {
            status.showSearchStatus(QStringLiteral("The document cannot be changed now"));
            return;
        }
        // The search goes on behind the inserted text, so the replacement is not matched again.
        // Replacing "a" at 5 with "aa" goes on from 7. The old mapping still holds for the start,
        // since the edit changed nothing before it.
        selectNext(*code, text.startInDocument(start) + int(with.size()));
        return;
    }
    selectNext(*code, docEnd);
}

void ReplaceCommands::replaceAll() {
    srcText* code = codeToSearch();
    // The end is signalled here too, so whoever waits for replaceAllEnded gets it even when there
    // is nothing to do.
    if (!code || !replaceDialog || replaceDialog->txtFind()->text().isEmpty()) {
        emit replaceAllEnded();
        return;
    }
    pendingText = std::make_unique<search::DocumentText>(*code);
    pendingMatches = search::allMatches(pendingText->text(), replaceDialog->txtFind()->text(),
                                        replaceDialog->options());
    // The revision changes with each edit of the document, so it tells later whether the stored
    // positions still fit.
    pendingRevision = code->RTFBox()->document()->revision();
    pendingCode = code;
    // Starting a timer that is already running restarts it. A second Replace All before it fires
    // takes the place of the first, and finishReplaceAll runs once.
    replaceLater.start();
}

void ReplaceCommands::finishReplaceAll() {
    const QPointer<srcText> code = pendingCode;
    const QString what = replaceDialog ? replaceDialog->txtFind()->text() : QString();
    // The editor or the dialog may have been destroyed since the first half. The change is then
    // skipped, but the clean-up and the signal below still happen.
    if (code && replaceDialog && !what.isEmpty()) {
        // Changed in between (a key): found again, in the text as it is now.
        if (code->RTFBox()->document()->revision() != pendingRevision) {
            pendingText = std::make_unique<search::DocumentText>(*code);
            pendingMatches =
                search::allMatches(pendingText->text(), what, replaceDialog->options());
        }
        if (pendingMatches.isEmpty())
            status.showSearchStatus(search::notFoundText(what));
        else if (!search::replaceMatches(*code, *pendingText, pendingMatches, what.size(),
                                         replaceDialog->txtReplace()->text()))
            status.showSearchStatus(QStringLiteral("The document cannot be changed now"));
        else
            status.showSearchStatus(search::replacedText(int(pendingMatches.size())));
    }
    // The stored text is a copy of the whole document, so it is let go as soon as the replacing is
    // over.
    pendingMatches.clear();
    pendingText.reset();
    emit replaceAllEnded();
}
