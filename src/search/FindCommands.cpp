#include "search/FindCommands.h"

#include "documents/DocumentHost.h"
#include "documents/frmDocument.h"
#include "editor/srcText.h"

#include <QComboBox>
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
