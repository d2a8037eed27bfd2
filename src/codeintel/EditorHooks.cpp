/*
 * Filters the mouse events of each document's viewport and turns them into navigation and
 * tooltips. The filter is installed when the sync reports a document opened, and a property on the
 * viewport leads back from an event to its document. A tooltip event shows the known diagnostics
 * at once, then asks the server for a hover, whose answer replaces that tip. requestId holds the
 * hover being waited for, so that a newer one can cancel it.
 */
#include "codeintel/EditorHooks.h"

#include "codeintel/CodeIntel.h"
#include "codeintel/Diagnostics.h"
#include "codeintel/EditorPositions.h"
#include "codeintel/Navigation.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace codeintel {

namespace {
const char* const documentProperty = "codeintelDocument";
const int hoverTextLimit = 1500;
} // namespace

EditorHooks::EditorHooks(CodeIntel& codeIntel, Navigation& navigation,
                         const Diagnostics& diagnostics, QObject* parent)
    : QObject(parent), ci(codeIntel), navigation(navigation), diagnostics(diagnostics) {
    connect(&ci.sync(), &DocumentSync::opened, this, &EditorHooks::watch);
}

void EditorHooks::watch(frmDocument* document) {
    QWidget* viewport = document->code->RTFBox()->viewport();
    // opened() comes again after a rename or a server restart; the property shows that the filter
    // is already in place.
    if (viewport->property(documentProperty).isValid())
        return;
    viewport->setProperty(documentProperty, QVariant::fromValue<QObject*>(document));
    viewport->installEventFilter(this);
}

frmDocument* EditorHooks::documentOf(QObject* viewport) const {
    return qobject_cast<frmDocument*>(viewport->property(documentProperty).value<QObject*>());
}

bool EditorHooks::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The modifiers must be exactly Ctrl: Ctrl+Shift+click goes on to the editor as usual.
        if (mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::ControlModifier) {
            if (frmDocument* document = documentOf(watched)) {
                editor::RichTextBox& box = *document->code->RTFBox();
                const int p = box.charFromPos(mouse->position().toPoint());
                // goToDefinition() takes no position, so the caret is put under the mouse first.
                box.setSelection(p, p);
                box.setFocus();
                navigation.goToDefinition();
                return true;
            }
        }
    } else if (event->type() == QEvent::ToolTip) {
        if (frmDocument* document = documentOf(watched)) {
            auto* help = static_cast<QHelpEvent*>(event);
            hover(document, help->pos(), help->globalPos());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void EditorHooks::hover(frmDocument* document, const QPoint& local, const QPoint& global) {
    editor::RichTextBox& box = *document->code->RTFBox();
    const int position = box.charFromPos(local);
    const QStringList problems = diagnostics.messagesAt(*document, position);
    const QString path = ci.sync().pathOf(document);
    // Zero means no request, as ids start at 1. An older hover is dropped so that its answer
    // cannot cover the newer tip.
    if (requestId)
        ci.session().client().cancel(requestId);
    requestId = 0;
    if (!problems.isEmpty()) {
        QToolTip::showText(global, problems.join('\n'), box.viewport());
        emit tipShown(problems.join('\n'));
    }
    if (path.isEmpty() || ci.session().state() != ClangdSession::State::Ready)
        return;
    ci.sync().flush();
    // The window may close before the answer comes; the guarded pointer is then null.
    const QPointer<frmDocument> asked(document);
    requestId = ci.session().client().hover(
        path, textPositionAt(box, position),
        [this, asked, global, problems](const QString& text, const RpcReply& reply) {
            requestId = 0;
            if (!asked || !reply.ok() || text.isEmpty())
                return;
            QWidget* viewport = asked->code->RTFBox()->viewport();
            QString tip = text.left(hoverTextLimit);
            // The new tip replaces the one shown above, so the problems are repeated. They are
            // added after the cut: only the hover text is held to 1500 characters.
            if (!problems.isEmpty())
                tip = problems.join('\n') + QStringLiteral("\n\n") + tip;
            QToolTip::showText(global, tip, viewport);
            emit tipShown(tip);
        });
}

} // namespace codeintel
