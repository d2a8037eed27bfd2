/*
 * Runs the searches started from the find box against whichever document is active at that moment.
 * Each command fetches the editor, settles the text to look for, searches, and reports a miss in
 * the status bar. Forward search is left to the editor itself, while backward search builds a
 * DocumentText and maps the match back. The commands share lastFindText, which supplies the text
 * when the box is empty and decides whether a text is added to the list.
 */
#include "search/FindCommands.h"

#include "commands/CommandTable.h"
#include "documents/DocumentHost.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "search/DocumentReplace.h"
#include "search/SearchStatus.h"
#include "search/TextSearch.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
// Forward from just after the selection's start to the end, no wrap; the
// editor selects a match, and nothing found leaves the selection alone.
bool findNext(srcText& code, const QString& text) {
    // Starting one past the selection's start lets a repeated search leave the match it selected
    // last. Find's result is a position, and a negative one means no match.
    return code.Find(text, code.SelStart() + 1, code.CharacterCount()) >= 0;
}

// Backward to the start, no wrap: the last match starting before the
// selection's start, letter case ignored, inside words too.
bool findPreviousOf(srcText& code, const QString& text) {
    editor::RichTextBox& box = *code.RTFBox();
    const search::DocumentText document(code);
    const qsizetype start = document.fromDocument(box.textCursor().selectionStart());
    // The limit is where a match may end at the latest. With the selection at 10 and a text of 3
    // characters it is 12, so the last start allowed is 9 and a match may overlap the selection.
    const search::Match match = search::previousMatch(
        document.text(), text, start - 1 + text.size(), search::SearchOptions{});
    // A wrapped match lies after the selection, so it counts as not found here.
    if (match.position < 0 || match.wrapped)
        return false;
    code.SetSelection(box.fromDocPos(document.startInDocument(match.position)),
                      box.fromDocPos(document.endInDocument(match.position + text.size())));
    return true;
}
} // namespace

FindCommands::FindCommands(QComboBox& fndText, documents::DocumentHost& documents,
                           search::SearchStatus& status, QObject* parent)
    : QObject(parent), fndText(fndText), documents(documents), status(status) {
    connect(fndText.lineEdit(), &QLineEdit::returnPressed, this, &FindCommands::cmdFind_Click);
    // Key presses can arrive at the combo box or at its line edit, so both are watched.
    fndText.installEventFilter(this);
    fndText.lineEdit()->installEventFilter(this);
}

void FindCommands::registerCommands(commands::CommandRegistry& registry) {
    using commands::EnabledWhen;
    commands::addCommands<FindCommands>(
        registry, *this,
        {
            {"cmdFind", "Find", &FindCommands::cmdFind_Click},
            {"mnuEditFA", "Find &Again", &FindCommands::mnuEditFA_Click, EnabledWhen::always(),
             QKeySequence(Qt::Key_F3)},
            {"mnuEditFindPrevious", "Find &Previous", &FindCommands::findPrevious,
             EnabledWhen::always(), QKeySequence(Qt::SHIFT | Qt::Key_F3)},
            {"actFindBox", "Go to the Find Box", &FindCommands::goToFindBox, EnabledWhen::always(),
             QKeySequence(Qt::CTRL | Qt::Key_F)},
        });
}

// Escape in the find box goes back to the document.
bool FindCommands::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || (watched != &fndText && watched != fndText.lineEdit()))
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Only a plain Escape is taken; other keys go on to the box.
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
        return false;
    if (srcText* code = activeCode())
        code->RTFBox()->setFocus(Qt::OtherFocusReason);
    return true;
}

srcText* FindCommands::activeCode() const {
    frmDocument* document = documents.activeDocument();
    return document ? document->code : nullptr;
}

QString FindCommands::boxText() const {
    return fndText.currentText();
}

// Duplicates are not looked for here. The callers compare with the last text only, so searching A,
// B and then A adds A twice.
void FindCommands::addToList(const QString& text) {
    fndText.addItem(text);
}

void FindCommands::tellNotFound(const QString& text, bool found) {
    if (!found)
        status.showSearchStatus(search::notFoundText(text));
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
    // An empty box falls back to the last text and leaves it as it is; a new text in the box
    // becomes the last one, just as with Find.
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
        // The find box holds a single line, so a selection with a line break leaves its text
        // alone.
        const QString selected = code->SelText();
        if (!selected.isEmpty() && !selected.contains(QLatin1Char('\r')) &&
            !selected.contains(QLatin1Char('\n')))
            fndText.setEditText(selected);
    }
    fndText.setFocus(Qt::ShortcutFocusReason);
    fndText.lineEdit()->selectAll();
}
