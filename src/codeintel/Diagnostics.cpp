/*
 * Shows what clangd reports on the open documents, as wavy underlines in the text and as one list
 * of problems. publish stores a file's diagnostics in byPath, under the path that DocumentSync
 * gives the document; mark draws one document's underlines and refill rebuilds the whole list from
 * the store. A window opened on a stored path gets its marks from there, without waiting for the
 * server. messagesAt searches the same store by position, while nextProblem and previousProblem
 * move through the list.
 */
#include "codeintel/Diagnostics.h"

#include "codeintel/CodeIntel.h"
#include "codeintel/CodeIntelHost.h"
#include "codeintel/EditorPositions.h"
#include "codeintel/LocationList.h"
#include "documents/DocumentHost.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"

#include <QTextCursor>
#include <algorithm>

namespace codeintel {

namespace {

QColor underlineColour(Diagnostic::Severity severity) {
    switch (severity) {
    case Diagnostic::Severity::Error:
        return QColor(0xe0, 0x10, 0x10);
    case Diagnostic::Severity::Warning:
        return QColor(0xe0, 0x90, 0x00);
    // Information and Hint share this colour; severityName tells them apart in words.
    default:
        return QColor(0x20, 0x70, 0xe0);
    }
}

QString severityName(Diagnostic::Severity severity) {
    switch (severity) {
    case Diagnostic::Severity::Error:
        return QStringLiteral("error");
    case Diagnostic::Severity::Warning:
        return QStringLiteral("warning");
    case Diagnostic::Severity::Information:
        return QStringLiteral("note");
    case Diagnostic::Severity::Hint:
        return QStringLiteral("hint");
    }
    return QString();
}

} // namespace

QString problemText(const QString& path, const Diagnostic& d) {
    return path + ':' + QString::number(d.range.start.line + 1) + ':' +
           QString::number(d.range.start.column + 1) + QStringLiteral(": ") +
           severityName(d.severity) + QStringLiteral(": ") + d.message;
}

Diagnostics::Diagnostics(CodeIntel& codeIntel, LocationList& list, QObject* parent)
    : QObject(parent), ci(codeIntel), problems(list) {
    connect(&ci.session(), &ClangdSession::diagnosticsPublished, this, &Diagnostics::publish);
    // A window closed leaves the list; its file's diagnostics are kept until
    // the server drops them, for a window opened again on it at once. A
    // window saved under a name clangd does not follow keeps no underline.
    connect(&ci.sync(), &DocumentSync::closed, this, [this] {
        for (frmDocument* d : ci.host().documentHost().openDocuments())
            if (ci.sync().pathOf(d).isEmpty())
                d->code->RTFBox()->selectionLayers().clear(editor::SelectionLayer::Diagnostics);
        refill();
    });
    connect(&ci.sync(), &DocumentSync::opened, this, [this](frmDocument* document) {
        const QString key = ci.sync().pathOf(document);
        // constFind adds nothing for an unknown path, whereas byPath[key] would leave an empty
        // entry.
        const auto it = byPath.constFind(key);
        if (it == byPath.constEnd())
            return;
        mark(*document, *it);
        refill();
        emit shown(key);
    });
    // A new server publishes anew; what the old one said is gone.
    connect(&ci.session(), &ClangdSession::stateChanged, this, [this] {
        if (ci.session().state() == ClangdSession::State::Ready)
            return;
        byPath.clear();
        for (frmDocument* d : ci.host().documentHost().openDocuments())
            d->code->RTFBox()->selectionLayers().clear(editor::SelectionLayer::Diagnostics);
        refill();
    });
}

// Takes the diagnostics of an open document if they belong to its present text. A negative version
// is not compared and lets them through.
void Diagnostics::publish(const QString& path, int version,
                          const std::vector<Diagnostic>& diagnostics) {
    frmDocument* document = ci.sync().documentAt(path);
    if (!document) {
        // Only the open documents' are shown; a closed file's go.
        if (diagnostics.empty())
            byPath.remove(canonicalPath(path));
        return;
    }
    // Diagnostics of an older text would mark the wrong places.
    if (version >= 0 && version != ci.sync().versionOf(document))
        return;
    const QString key = ci.sync().pathOf(document);
    // An empty vector is stored too: mark then removes the underlines and refill the file's lines
    // in the list.
    byPath[key] = diagnostics;
    mark(*document, diagnostics);
    refill();
    emit shown(key);
}

// Sets the whole layer at once, so the marks of the last call go without being cleared first.
void Diagnostics::mark(frmDocument& document, const std::vector<Diagnostic>& diagnostics) {
    editor::RichTextBox& box = *document.code->RTFBox();
    QList<QTextEdit::ExtraSelection> marks;
    for (const Diagnostic& d : diagnostics) {
        int from = documentPosition(box, d.range.start);
        int to = documentPosition(box, d.range.end);
        if (to <= from) {
            // An empty range marks the character there (or the one before, at a line's end).
            QTextCursor c(box.document());
            c.setPosition(from);
            // An empty range at 25, the end of a line, marks 24 to 25, as there is no character
            // after it to underline. On an empty line from stays, since the position before
            // belongs to another line.
            if (c.atBlockEnd() && !c.atBlockStart())
                --from;
            to = from + 1;
        }
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(box.document());
        mark.cursor.setPosition(from);
        // characterCount includes the closing paragraph mark, so the last place a cursor can take
        // is one less: 3 for the text "abc". Setting a position beyond it would fail.
        mark.cursor.setPosition(std::min(to, box.document()->characterCount() - 1),
                                QTextCursor::KeepAnchor);
        mark.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        mark.format.setUnderlineColor(underlineColour(d.severity));
        marks << mark;
    }
    box.selectionLayers().set(editor::SelectionLayer::Diagnostics, marks);
}

void Diagnostics::refill() {
    QStringList paths = byPath.keys();
    // Sorted by path, so that the problems keep their order from one refill to the next. Paths
    // stored for windows since closed are passed over below.
    paths.sort();
    std::vector<LocationList::Entry> entries;
    for (const QString& path : paths)
        if (ci.sync().documentAt(path))
            for (const Diagnostic& d : byPath[path])
                entries.push_back({problemText(path, d), {path, d.range}});
    problems.setEntries(entries);
}

// The texts for one place in a document, several if ranges overlap. A document without a path at
// the sync has none.
QStringList Diagnostics::messagesAt(const frmDocument& document, int position) const {
    QStringList out;
    const QString path = ci.sync().pathOf(&document);
    const auto it = byPath.find(path);
    if (path.isEmpty() || it == byPath.end())
        return out;
    const editor::RichTextBox& box = *document.code->RTFBox();
    const TextPosition at = textPositionAt(box, position);
    for (const Diagnostic& d : *it) {
        // A range includes its start but not its end, so an empty one would contain nothing. It is
        // taken one column wider: one at column 8 answers at columns 8 and 9 of its line.
        const bool empty = d.range.start == d.range.end;
        const bool inside =
            !(at < d.range.start) && (at < d.range.end || (empty && at.line == d.range.start.line &&
                                                           at.column <= d.range.start.column + 1));
        if (inside)
            out << severityName(d.severity) + QStringLiteral(": ") + d.message;
    }
    return out;
}

void Diagnostics::nextProblem() {
    step(1);
}

void Diagnostics::previousProblem() {
    step(-1);
}

// The list keeps the current place and gives the location to go to, or nothing if it has none to
// offer. The text said after the jump is that of its current line.
void Diagnostics::step(int by) {
    const std::optional<Location> to = problems.step(by);
    if (!to) {
        ci.say(QStringLiteral("No problems in the open documents"));
        return;
    }
    ci.jumpTo(*to);
    ci.say(problems.currentItem() ? problems.currentItem()->text() : QString());
}

} // namespace codeintel
