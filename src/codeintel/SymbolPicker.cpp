/*
 * Searches the workspace's symbols while the user types. Each keystroke restarts a short timer,
 * and when it runs out ask() sends the text to clangd; the answer fills the list and shown in the
 * same order, then emits answered(). go() takes the selected row's location from shown, closes the
 * dialog and jumps. requestId is not 0 while a question is open, which go() uses to tell that the
 * list is out of date.
 */
#include "codeintel/SymbolPicker.h"

#include "codeintel/CodeIntel.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace codeintel {

SymbolPicker::SymbolPicker(CodeIntel& codeIntel, QWidget* parent)
    : QDialog(parent), ci(codeIntel), edit(new QLineEdit(this)), list(new QListWidget(this)),
      typing(new QTimer(this)) {
    setObjectName(QStringLiteral("dlgGoToSymbol"));
    setWindowTitle(QStringLiteral("Go to Symbol in Workspace"));
    setAttribute(Qt::WA_DeleteOnClose);
    edit->setObjectName(QStringLiteral("txtSymbol"));
    edit->setPlaceholderText(QStringLiteral("Part of a name: G_Dam, BG_Eval..."));
    list->setObjectName(QStringLiteral("lstSymbolResults"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edit);
    layout->addWidget(list);
    resize(560, 420);
    typing->setSingleShot(true);
    // Milliseconds of quiet before asking: a name typed quickly costs one request, not one for
    // each letter.
    typing->setInterval(120);
    connect(typing, &QTimer::timeout, this, &SymbolPicker::ask);
    connect(edit, &QLineEdit::textEdited, typing, qOverload<>(&QTimer::start));
    connect(edit, &QLineEdit::returnPressed, this, &SymbolPicker::go);
    connect(list, &QListWidget::itemActivated, this, &SymbolPicker::go);
    edit->installEventFilter(this);
}

SymbolPicker::~SymbolPicker() {
    if (requestId)
        ci.session().client().cancel(requestId);
}

// Up, Down and the page keys typed in the name field are passed to the list, so that the selection
// moves while the focus stays in the field. Returning true keeps the field from handling them too.
bool SymbolPicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageDown ||
            key == Qt::Key_PageUp) {
            QCoreApplication::sendEvent(list, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SymbolPicker::ask() {
    const QString text = edit->text().trimmed();
    // The open question belongs to an earlier text. It is withdrawn even if the field is now
    // empty, or its answer would fill the list again.
    if (requestId)
        ci.session().client().cancel(requestId);
    requestId = 0;
    if (text.isEmpty()) {
        list->clear();
        shown.clear();
        return;
    }
    if (ci.session().state() != ClangdSession::State::Ready) {
        ci.say(ci.session().reason().isEmpty()
                   ? QStringLiteral("Code intelligence is starting; try again in a moment")
                   : ci.session().reason());
        return;
    }
    requestId = ci.session().client().workspaceSymbols(
        text, [this, text](const std::vector<WorkspaceSymbol>& found, const RpcReply& reply) {
            requestId = 0;
            if (!reply.ok()) {
                ci.say(QStringLiteral("Go to Symbol: ") + CodeIntel::failure(reply));
                return;
            }
            // Row n of the list is shown[n], so the two have to be replaced together.
            shown = found;
            list->clear();
            for (const WorkspaceSymbol& s : found)
                list->addItem(s.name + QStringLiteral("    ") + symbolKindName(s.kind) +
                              QStringLiteral("    ") + s.location.path + ':' +
                              QString::number(s.location.range.start.line + 1));
            // With the first match selected, Enter works without touching the list.
            if (list->count() > 0)
                list->setCurrentRow(0);
            ci.say(found.empty()
                       ? QStringLiteral("No symbol of the workspace matches ") + text
                       : (ci.progress().indexing()
                              ? ci.progress().text() + QStringLiteral(": the list may grow")
                              : QString()));
            emit answered();
        });
}

void SymbolPicker::go() {
    // A running timer or an open request means that the rows do not yet answer the text in the
    // field.
    if (typing->isActive() || requestId) {
        // Enter before the answer: take it when it comes.
        typing->stop();
        ask();
        // Single shot, so that go() runs for this one answer and not for each later one.
        connect(this, &SymbolPicker::answered, this, &SymbolPicker::go, Qt::SingleShotConnection);
        return;
    }
    const int row = list->currentRow();
    // currentRow() is -1 when nothing is selected, as with an empty list.
    if (row < 0 || row >= int(shown.size()))
        return;
    // The location is copied out before close(), since the dialog deletes itself once closed.
    const Location target = shown[size_t(row)].location;
    close();
    ci.jumpTo(target);
}

} // namespace codeintel
