#include "search/FindCommands.h"

#include "documents/DocumentCommands.h"
#include "documents/frmDocument.h"
#include "editor/srcText.h"
#include "mainwindow/frmMain.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
// Forward from just after the selection's start to the end, no wrap; the
// editor selects a match, and nothing found leaves the selection alone.
void findNext(srcText& code, const QString& text) {
    code.Find(text, code.SelStart() + 1, code.CharacterCount());
}
} // namespace

FindCommands::FindCommands(frmMain& main) : QObject(&main), main(main) {
    connect(main.fndText()->lineEdit(), &QLineEdit::returnPressed, &main, &frmMain::cmdFind_Click);
}

srcText* FindCommands::activeCode() const {
    frmDocument* document = main.documents().activeDocument();
    return document ? document->code : nullptr;
}

QString FindCommands::boxText() const {
    return main.fndText()->currentText();
}

void FindCommands::addToList(const QString& text) {
    main.fndText()->addItem(text);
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
