// Keys beyond the menus' own shortcuts, as the editors mod authors know them;
// the menu captions stay as they are.
#include "mainwindow/frmMain.h"

#include "documents/DocumentCommands.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>

void frmMain::buildShortcuts() {
    auto add = [this](const QKeySequence& keys, auto handler) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, handler);
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { mnuFileSave_Click(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
        findBox->setFocus(Qt::ShortcutFocusReason);
        findBox->lineEdit()->selectAll();
    });
    add(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] {
        if (frmDocument* document = documentCommands->activeDocument())
            document->code->Redo();
    });
    findBox->installEventFilter(this);
    findBox->lineEdit()->installEventFilter(this);
}

// Escape in the find box goes back to the document.
bool frmMain::findBoxKey(QKeyEvent* key) {
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
        return false;
    if (frmDocument* document = documentCommands->activeDocument())
        document->code->RTFBox()->setFocus(Qt::OtherFocusReason);
    return true;
}
