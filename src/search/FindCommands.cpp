#include "search/FindCommands.h"

#include "commands/CommandTable.h"
#include "documents/DocumentHost.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
// Forward from just after the selection's start to the end, no wrap; the
// editor selects a match, and nothing found leaves the selection alone.
void findNext(srcText& code, const QString& text) {
    code.Find(text, code.SelStart() + 1, code.CharacterCount());
}
} // namespace

FindCommands::FindCommands(QComboBox& fndText, documents::DocumentHost& documents, QObject* parent)
    : QObject(parent), fndText(fndText), documents(documents) {
    connect(fndText.lineEdit(), &QLineEdit::returnPressed, this, &FindCommands::cmdFind_Click);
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
            {"actFindBox", "Go to the Find Box", &FindCommands::goToFindBox, EnabledWhen::always(),
             QKeySequence(Qt::CTRL | Qt::Key_F)},
        });
}

void FindCommands::goToFindBox() {
    fndText.setFocus(Qt::ShortcutFocusReason);
    fndText.lineEdit()->selectAll();
}

// Escape in the find box goes back to the document.
bool FindCommands::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || (watched != &fndText && watched != fndText.lineEdit()))
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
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

void FindCommands::addToList(const QString& text) {
    fndText.addItem(text);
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
    findNext(*code, lastFindText);
}

// Searches again for the text last searched with the box, whatever the box
// shows now.
void FindCommands::mnuEditFA_Click() {
    if (lastFindText.isEmpty())
        return;
    srcText* code = activeCode();
    if (!code)
        return;
    const QString text = boxText();
    if (text != lastFindText)
        addToList(text);
    findNext(*code, lastFindText);
}
