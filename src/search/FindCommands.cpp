#include "search/FindCommands.h"

#include "documents/DocumentHost.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "search/DocumentReplace.h"
#include "search/SearchStatus.h"
#include "search/TextSearch.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
// Forward from just after the selection's start to the end, no wrap; the
// editor selects a match, and nothing found leaves the selection alone.
bool findNext(srcText& code, const QString& text) {
    return code.Find(text, code.SelStart() + 1, code.CharacterCount()) >= 0;
}

// Backward to the start, no wrap: the last match starting before the
// selection's start, letter case ignored, inside words too.
bool findPreviousOf(srcText& code, const QString& text) {
    editor::RichTextBox& box = *code.RTFBox();
    const int start = box.textCursor().selectionStart();
    const search::Match match = search::previousMatch(
        search::documentText(code), text, start - 1 + text.size(), search::SearchOptions{});
    if (match.position < 0 || match.wrapped)
        return false;
    code.SetSelection(box.fromDocPos(int(match.position)),
                      box.fromDocPos(int(match.position + text.size())));
    return true;
}
} // namespace

FindCommands::FindCommands(QComboBox& fndText, documents::DocumentHost& documents, QObject* parent)
    : QObject(parent), fndText(fndText), documents(documents) {
    connect(fndText.lineEdit(), &QLineEdit::returnPressed, this, &FindCommands::cmdFind_Click);
}

srcText* FindCommands::activeCode() const {
    frmDocument* document = documents.activeDocument();
    return document ? document->code : nullptr;
}

QString FindCommands::boxText() const {
    return fndText.currentText();
}

void FindCommands::addToList(const QString& text) {
    fndText.addItem(text);
}

void FindCommands::tellNotFound(const QString& text, bool found) {
    if (!found && statusLine)
        statusLine->showSearchStatus(search::notFoundText(text));
}

void FindCommands::cmdFind_Click() {
    srcText* code = activeCode();
    if (!code)
        return;
    const QString text = boxText();
    if (text != lastFindText) {
        addToList(text);
        lastFindText = text;
    }
    tellNotFound(lastFindText, findNext(*code, lastFindText));
}

QString FindCommands::againText() {
    const QString text = boxText().isEmpty() ? lastFindText : boxText();
    if (!text.isEmpty() && text != lastFindText) {
        addToList(text);
        lastFindText = text;
    }
    return text;
}

void FindCommands::mnuEditFA_Click() {
    srcText* code = activeCode();
    if (!code)
        return;
    const QString text = againText();
    if (!text.isEmpty())
        tellNotFound(text, findNext(*code, text));
}

void FindCommands::findPrevious() {
    srcText* code = activeCode();
    if (!code)
        return;
    const QString text = againText();
    if (!text.isEmpty())
        tellNotFound(text, findPreviousOf(*code, text));
}

void FindCommands::goToFindBox() {
    if (srcText* code = activeCode()) {
        const QString selected = code->SelText();
        if (!selected.isEmpty() && !selected.contains(QLatin1Char('\r')) &&
            !selected.contains(QLatin1Char('\n')))
            fndText.setEditText(selected);
    }
    fndText.setFocus(Qt::ShortcutFocusReason);
    fndText.lineEdit()->selectAll();
}
