/*
 * Turns the symbol at the caret into a jump by asking clangd where it is defined or declared. Both
 * public commands run through go(), which sends one request and jumps to the first location in the
 * answer. requestId holds the question still open and is 0 when there is none. provisional
 * remembers a jump that ended in a header during indexing; when progressChanged finds the indexing
 * over, retryAfterIndex() uses it to ask once more.
 */
#include "codeintel/Navigation.h"

#include "codeintel/CodeIntel.h"
#include "codeintel/CodeIntelHost.h"
#include "codeintel/EditorPositions.h"
#include "documents/DocumentHost.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"

#include <QFileInfo>

namespace codeintel {

namespace {

// The suffix is compared in lower case, so "Q_SHARED.H" counts as a header while "list.hpp" does
// not.
bool isHeader(const QString& path) {
    return QFileInfo(path).suffix().toLower() == QLatin1String("h");
}

} // namespace

Navigation::Navigation(CodeIntel& codeIntel, QObject* parent) : QObject(parent), ci(codeIntel) {
    connect(&ci, &CodeIntel::progressChanged, this, [this] {
        // retryAfterIndex() dereferences provisional without a check of its own, so it must be set
        // here.
        if (provisional && !ci.progress().indexing())
            retryAfterIndex();
    });
}

void Navigation::goToDefinition() {
    go(true);
}

void Navigation::goToDeclaration() {
    go(false);
}

void Navigation::go(bool definition) {
    const QString feature =
        definition ? QStringLiteral("Go to Definition") : QStringLiteral("Go to Declaration");
    CodeIntel::Here h;
    if (!ci.here(&h, feature))
        return;
    const QString word = CodeIntel::wordAt(*h.document, h.position);
    // A newer question replaces the open one, so that a late answer to the older cannot move the
    // caret.
    if (requestId)
        ci.session().client().cancel(requestId);
    // A new command also gives up the follow-up of the last one, which would otherwise pull the
    // caret away later.
    provisional.reset();
    ci.say(feature + QStringLiteral(": asking clangd about ") + word);
    // h is captured by value because the answer comes later: a follow-up has to ask from the place
    // the user started at, not from the header.
    const auto answered = [this, word, feature, h, definition](const std::vector<Location>& found,
                                                               const RpcReply& reply) {
        requestId = 0;
        if (!reply.ok()) {
            ci.say(feature + ": " + CodeIntel::failure(reply));
            return;
        }
        if (found.empty()) {
            ci.say(
                QStringLiteral("No %1 found for %2")
                    .arg(definition ? QStringLiteral("definition") : QStringLiteral("declaration"),
                         word.isEmpty() ? QStringLiteral("the caret's place") : word));
            return;
        }
        const Location& target = found.front();
        ci.jumpTo(target);
        if (definition && isHeader(target.path) && ci.progress().indexing()) {
            provisional = Provisional{h.path, h.at, target, word};
            ci.say(ci.progress().text() +
                   QStringLiteral(": showing the declaration of %1; the definition follows "
                                  "when the index has it")
                       .arg(word));
        } else {
            ci.say(QString());
        }
    };
    requestId = definition ? ci.session().client().definition(h.path, h.at, answered)
                           : ci.session().client().declaration(h.path, h.at, answered);
}

void Navigation::retryAfterIndex() {
    // Copied and cleared before asking, so that the next progress report does not ask again.
    const Provisional p = *provisional;
    provisional.reset();
    if (ci.session().state() != ClangdSession::State::Ready)
        return;
    requestId = ci.session().client().definition(
        p.fromPath, p.fromAt, [this, p](const std::vector<Location>& found, const RpcReply& reply) {
            requestId = 0;
            // The same location as before means that the index knew nothing better, and the caret
            // stays without a message.
            if (!reply.ok() || found.empty() || found.front() == p.shown)
                return;
            // Only while the caret is still where the declaration put it.
            frmDocument* active = ci.host().documentHost().activeDocument();
            if (!active || canonicalPath(active->diskPath()) != canonicalPath(p.shown.path))
                return;
            const TextPosition caret =
                textPositionAt(*active->code->RTFBox(), active->code->RTFBox()->selStart());
            // Only the line is compared: a caret moved along the declaration's line still follows
            // to the definition.
            if (caret.line != p.shown.range.start.line)
                return;
            ci.show(found.front().path, found.front().range.start);
            ci.say(QStringLiteral("The index is ready: went on to the definition of ") + p.word);
        });
}

} // namespace codeintel
