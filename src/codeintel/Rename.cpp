/*
 * Renames a symbol in two steps, a preview and then the change itself. askPreview() sends the new
 * name to clangd, keeps the returned edits in changes and the documents' versions in versions, and
 * lists each changed line before and after. apply() goes ahead only if those versions still hold,
 * since the edits are positions in exactly that text. It edits idle documents at once and the
 * others when their pass ends; waitingFor counts the latter, and finishIfDone() closes the dialog
 * when it reaches 0.
 */
#include "codeintel/Rename.h"

#include "codeintel/CodeIntel.h"
#include "codeintel/CodeIntelHost.h"
#include "codeintel/EditorPositions.h"
#include "codeintel/LineTexts.h"
#include "codeintel/LocationList.h"
#include "documents/DocumentHost.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

namespace codeintel {

namespace {

// Orders edits by start position, the last one first. The sort is stable, so edits that start at
// the same place keep the order they were given in.
void sortLastFirst(std::vector<TextEdit>& edits) {
    std::stable_sort(edits.begin(), edits.end(), [](const TextEdit& a, const TextEdit& b) {
        return b.range.start < a.range.start;
    });
}

int offsetIn(const QString& text, TextPosition at) {
    int offset = 0;
    for (int line = 0; line < at.line; ++line) {
        const int end = int(text.indexOf(QLatin1Char('\n'), offset));
        if (end < 0)
            return int(text.size());
        offset = end + 1;
    }
    const int end = int(text.indexOf(QLatin1Char('\n'), offset));
    const int lineEnd = end < 0 ? int(text.size()) : end;
    return std::min(offset + at.column, lineEnd);
}

} // namespace

// In "foo = foo;" with both names becoming "barbaz", the edit at column 6 goes in first; the one
// at column 0 then still finds its range, although the text has grown by three characters.
QString withEdits(QString text, std::vector<TextEdit> edits) {
    sortLastFirst(edits);
    for (const TextEdit& e : edits) {
        const int from = offsetIn(text, e.range.start);
        // An end before the start is raised to it, so that the length passed to replace() is never
        // negative.
        const int to = std::max(from, offsetIn(text, e.range.end));
        text.replace(from, to - from, e.newText);
    }
    return text;
}

RenameDialog::RenameDialog(CodeIntel& codeIntel, frmDocument& document, const QString& path,
                           TextPosition at, const QString& oldName, QWidget* parent)
    : QDialog(parent), ci(codeIntel), origin(&document), path(path), at(at), oldName(oldName),
      edit(new QLineEdit(oldName, this)), list(new QListWidget(this)),
      previewCommand(new QPushButton(QStringLiteral("&Preview"), this)),
      applyCommand(new QPushButton(QStringLiteral("&Rename"), this)) {
    setObjectName(QStringLiteral("dlgRename"));
    setWindowTitle(QStringLiteral("Rename Symbol"));
    setAttribute(Qt::WA_DeleteOnClose);
    edit->setObjectName(QStringLiteral("txtNewName"));
    edit->selectAll();
    list->setObjectName(QStringLiteral("lstRenamePreview"));
    previewCommand->setObjectName(QStringLiteral("cmdPreview"));
    applyCommand->setObjectName(QStringLiteral("cmdApply"));
    // Only an answer with at least one change turns this on, so nothing can be applied without
    // having been previewed.
    applyCommand->setEnabled(false);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(previewCommand, QDialogButtonBox::ActionRole);
    buttons->addButton(applyCommand, QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("New name for %1:").arg(oldName), this));
    layout->addWidget(edit);
    layout->addWidget(list);
    layout->addWidget(buttons);
    resize(640, 420);
    connect(previewCommand, &QPushButton::clicked, this, &RenameDialog::askPreview);
    // Enter asks for the preview first, and applies once there is one to apply.
    connect(edit, &QLineEdit::returnPressed, this, [this] {
        if (applyCommand->isEnabled())
            apply();
        else
            askPreview();
    });
    // The edits in changes were made for the earlier name, so typing takes the preview away and
    // another has to be asked for. textEdited reports the user's typing only, not a setText() from
    // code.
    connect(edit, &QLineEdit::textEdited, this, [this] {
        applyCommand->setEnabled(false);
        list->clear();
    });
    connect(applyCommand, &QPushButton::clicked, this, &RenameDialog::apply);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    previewCommand->setDefault(true);
}

RenameDialog::~RenameDialog() {
    if (requestId)
        ci.session().client().cancel(requestId);
}

void RenameDialog::askPreview() {
    // Letters, digits and underscores, with no digit in front: "cg_time2" passes, "2time" and
    // "cg-time" do not.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const QString name = edit->text().trimmed();
    if (!identifier.match(name).hasMatch()) {
        ci.say(QStringLiteral("Rename: \"%1\" is not a C name").arg(name));
        return;
    }
    if (name == oldName || ci.session().state() != ClangdSession::State::Ready)
        return;
    // Pending changes go to clangd before the versions are noted, so that its answer and the
    // numbers kept for apply() speak of the same text.
    ci.sync().flush();
    versions.clear();
    for (frmDocument* d : ci.host().documentHost().openDocuments()) {
        // A document without a path in the sync is not followed, and has no version to compare
        // later.
        const QString p = ci.sync().pathOf(d);
        if (!p.isEmpty())
            versions[p] = ci.sync().versionOf(d);
    }
    if (requestId)
        ci.session().client().cancel(requestId);
    ci.say(QStringLiteral("Rename: asking clangd for every use of ") + oldName);
    requestId = ci.session().client().rename(
        path, at, name, [this](const std::vector<FileEdits>& found, const RpcReply& reply) {
            requestId = 0;
            list->clear();
            // Replaced even when the request failed, so that edits of an earlier preview do not
            // linger.
            changes = found;
            if (!reply.ok()) {
                ci.say(QStringLiteral("Rename: ") + CodeIntel::failure(reply));
                list->addItem(CodeIntel::failure(reply));
                return;
            }
            LineTexts texts(ci.sync());
            int count = 0;
            for (const FileEdits& file : changes) {
                // Each changed line once, as it is and as it will be.
                QHash<int, std::vector<TextEdit>> byLine;
                // The hash has no order, so the line numbers are kept apart and sorted for the
                // list.
                QList<int> lines;
                for (const TextEdit& e : file.edits) {
                    if (!byLine.contains(e.range.start.line))
                        lines << e.range.start.line;
                    TextEdit onLine = e;
                    onLine.range.start.line = onLine.range.end.line = 0;
                    byLine[e.range.start.line].push_back(onLine);
                    ++count;
                }
                std::sort(lines.begin(), lines.end());
                for (int line : lines) {
                    const QString before = texts.line(file.path, line);
                    list->addItem(placeText({file.path, {{line, 0}, {line, 0}}}, before) +
                                  QStringLiteral("   \u2192   ") +
                                  withEdits(before, byLine[line]).trimmed());
                }
            }
            applyCommand->setEnabled(count > 0);
            if (count > 0)
                applyCommand->setDefault(true);
            ci.say(count == 0 ? QStringLiteral("Rename: clangd found nothing to change")
                              : QStringLiteral("Rename: %1 changes in %2 files")
                                    .arg(count)
                                    .arg(changes.size()));
            emit previewed();
        });
}

// Checks every open document that has a noted version before it touches the first one, so a
// refusal leaves them all as they were. A change not yet sent to clangd counts as well, because
// the version number does not show it yet.
void RenameDialog::apply() {
    // The preview must still be what the documents hold.
    for (frmDocument* d : ci.host().documentHost().openDocuments()) {
        const QString p = ci.sync().pathOf(d);
        if (p.isEmpty() || !versions.contains(p))
            continue;
        if (ci.sync().hasPendingChange(d) || ci.sync().versionOf(d) != versions[p]) {
            ci.say(QStringLiteral("Rename: %1 changed since the preview; preview again").arg(p));
            applyCommand->setEnabled(false);
            return;
        }
    }
    applyCommand->setEnabled(false);
    previewCommand->setEnabled(false);
    // Raised once for each document that has to wait, and lowered as its pass ends.
    waitingFor = 0;
    documents::DocumentHost& host = ci.host().documentHost();
    for (const FileEdits& file : changes) {
        frmDocument* d = ci.sync().documentAt(file.path);
        if (!d) {
            // Edit lines count from 0 and openAtLine() from 1, hence the + 1; a file without edits
            // opens at its first line.
            d = host.openAtLine(file.path,
                                file.edits.empty() ? 1 : file.edits.front().range.start.line + 1);
            if (!d) {
                ci.say(QStringLiteral("Rename: could not open ") + file.path);
                continue;
            }
        }
        if (!d->code->PassRunning()) {
            applyTo(d, file.edits);
            continue;
        }
        ++waitingFor;
        // The window may be closed while its edits wait. The pointer is then null and the edits
        // are dropped, but the count still goes down, so the dialog can finish.
        const QPointer<frmDocument> window(d);
        const std::vector<TextEdit> edits = file.edits;
        connect(
            d->code, &srcText::PassEnded, this,
            [this, window, edits] {
                --waitingFor;
                if (window)
                    applyTo(window, edits);
                finishIfDone();
            },
            Qt::SingleShotConnection);
    }
    // Finishes at once when no document had to wait; otherwise the last PassEnded does it.
    finishIfDone();
}

// Puts one file's edits into its editor, the last first so that the positions still to come stay
// valid. The EditStep lives until the method returns and so spans all the replacements.
void RenameDialog::applyTo(frmDocument* document, const std::vector<TextEdit>& given) {
    std::vector<TextEdit> edits = given;
    sortLastFirst(edits);
    editor::RichTextBox& box = *document->code->RTFBox();
    const int caret = box.selStart();
    const editor::RichTextBox::EditStep step(box);
    for (const TextEdit& e : edits) {
        const int from = characterPosition(box, e.range.start);
        const int to = std::max(from, characterPosition(box, e.range.end));
        box.setSelection(from, to);
        box.setSelText(e.newText);
    }
    // The caret goes back to its old character offset, held within the text in case that became
    // shorter.
    box.setSelection(std::min(caret, box.textLength()), std::min(caret, box.textLength()));
}

void RenameDialog::finishIfDone() {
    if (waitingFor > 0)
        return;
    ci.say(QStringLiteral("Renamed %1 in %2 files; the documents are not saved yet")
               .arg(oldName)
               .arg(changes.size()));
    emit applied();
    accept();
}

} // namespace codeintel
