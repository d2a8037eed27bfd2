/*
 * Shows the active document's outline: clangd's symbols merged with the macros found by scanning
 * the text. refresh() sends the request, and the answer is parked in arrived. continueOutline()
 * then runs twice from a zero timer, first to add the macros and then to fill the tree, so that
 * the event loop gets a turn between the steps. shownFor is the document the rows belong to; edits
 * to it start a delayed refresh.
 */
#include "codeintel/SymbolsPane.h"

#include "codeintel/CodeIntel.h"
#include "codeintel/CodeIntelHost.h"
#include "documents/DocumentHost.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

namespace codeintel {

namespace {

const int contentModified = -32801;

// clangd calls C structs classes, and typedefs "type alias".
QString kindOf(const DocumentSymbol& s) {
    // The detail is looked at before the kind, because the kind alone would turn a union into a
    // struct.
    if (s.detail == QLatin1String("struct") || s.detail == QLatin1String("union"))
        return s.detail;
    if (s.detail == QLatin1String("type alias"))
        return QStringLiteral("typedef");
    if (s.kind == 5 || s.kind == 23)
        return QStringLiteral("struct");
    if (s.kind == 14)
        return QStringLiteral("constant");
    return symbolKindName(s.kind);
}

std::vector<OutlineEntry> symbolEntries(const std::vector<DocumentSymbol>& symbols) {
    std::vector<OutlineEntry> out;
    out.reserve(symbols.size());
    for (const DocumentSymbol& s : symbols) {
        if (s.name.startsWith(QLatin1Char('(')))
            continue; // "(anonymous struct)": its typedef names it
        out.push_back({s.name, kindOf(s), s.selectionRange.start});
    }
    return out;
}

// Adds an entry for each #define and sorts the whole list by position. Symbols and macros that
// start at the same place keep their order, symbols first.
void addMacros(std::vector<OutlineEntry>& out, const QString& text) {
    static const QRegularExpression define(
        QStringLiteral("^[ \\t]*#[ \\t]*define[ \\t]+([A-Za-z_][A-Za-z0-9_]*)"),
        QRegularExpression::MultilineOption);
    int line = 0;
    qsizetype counted = 0;
    for (auto it = define.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Counts only the breaks since the last match, so the text is gone through once however
        // many macros it has. In "int a;\n#define FOO 1" the name starts at offset 15 with one
        // break before it, so line is 1.
        line += int(QStringView(text).mid(counted, m.capturedStart(1) - counted).count('\n'));
        counted = m.capturedStart(1);
        // The column is measured from the last break before the name: in that text the line starts
        // at 7, and 15 - 7 gives column 8. On the first line lastIndexOf() gives -1, and the + 1
        // makes it 0.
        const qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n'), counted - 1) + 1;
        out.push_back({m.captured(1), QStringLiteral("macro"), {line, int(counted - lineStart)}});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const OutlineEntry& a, const OutlineEntry& b) { return a.at < b.at; });
}

} // namespace

std::vector<OutlineEntry> outlineOf(const std::vector<DocumentSymbol>& symbols,
                                    const QString& text) {
    std::vector<OutlineEntry> out = symbolEntries(symbols);
    addMacros(out, text);
    return out;
}

SymbolsPane::SymbolsPane(CodeIntel& codeIntel, QWidget* parent)
    : QTreeWidget(parent), ci(codeIntel), later(new QTimer(this)), nextStep(new QTimer(this)) {
    setObjectName(QStringLiteral("lstSymbols"));
    setColumnCount(3);
    setHeaderLabels({QStringLiteral("Symbol"), QStringLiteral("Kind"), QStringLiteral("Line")});
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    later->setSingleShot(true);
    // Each change starts the wait anew, so the outline is asked for when typing pauses for half a
    // second.
    later->setInterval(500);
    connect(later, &QTimer::timeout, this, &SymbolsPane::refresh);
    nextStep->setSingleShot(true);
    // An interval of 0 fires on the next turn of the event loop, after the events already waiting.
    nextStep->setInterval(0);
    connect(nextStep, &QTimer::timeout, this, &SymbolsPane::continueOutline);
    connect(&ci, &CodeIntel::activeDocumentChanged, this, &SymbolsPane::refresh);
    connect(&ci.sync(), &DocumentSync::opened, this, [this](frmDocument* d) {
        if (d == ci.host().documentHost().activeDocument())
            refresh();
    });
    // Closed, or saved under a name clangd does not follow: nothing to show.
    connect(&ci.sync(), &DocumentSync::closed, this, [this] {
        if (!shownFor || ci.sync().pathOf(shownFor).isEmpty()) {
            clear();
            shownFor = nullptr;
        }
    });
    connect(&ci.sync(), &DocumentSync::changed, this, [this](frmDocument* d) {
        if (d == shownFor)
            later->start();
    });
    // Reads back what fill() stored in the three columns: the path, the line and the column, both
    // from 0. The range is empty, with the same start and end.
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const QString path = item->data(0, Qt::UserRole).toString();
        const TextPosition at{item->data(1, Qt::UserRole).toInt(),
                              item->data(2, Qt::UserRole).toInt()};
        if (!path.isEmpty())
            ci.jumpTo({path, {at, at}});
    });
}

// Starts the outline over for the active document. It first drops every stage of an earlier run,
// the parked entries as well as the open request, so that two runs never mix.
void SymbolsPane::refresh() {
    // What an earlier answer still has to do is not wanted.
    nextStep->stop();
    arrived = {};
    frmDocument* document = ci.host().documentHost().activeDocument();
    const QString path = document ? ci.sync().pathOf(document) : QString();
    if (requestId)
        ci.session().client().cancel(requestId);
    requestId = 0;
    if (path.isEmpty() || ci.session().state() != ClangdSession::State::Ready) {
        // When the rows already belong to this document they stay, even if clangd is not ready;
        // another document's rows are removed.
        if (document != shownFor) {
            clear();
            shownFor = nullptr;
        }
        return;
    }
    // Becomes null if the window goes away before the answer, which the callback checks before
    // using it.
    const QPointer<frmDocument> asked(document);
    requestId = ci.session().client().documentSymbols(
        path, [this, asked, path](const std::vector<DocumentSymbol>& symbols, const RpcReply& r) {
            requestId = 0;
            // clangd drops the request when the text changes before it has
            // answered: the list is asked for anew, on the new text.
            if (asked && r.outcome == RpcReply::Outcome::Error && r.errorCode == contentModified &&
                asked == ci.host().documentHost().activeDocument()) {
                refresh();
                return;
            }
            if (!asked || !r.ok())
                return;
            // A large file's macros and its list each take a turn of their own.
            arrived = {asked, path, symbolEntries(symbols), false};
            nextStep->start();
        });
}

void SymbolsPane::continueOutline() {
    // The document may have been closed between the turns, and its text is needed below.
    if (!arrived.document)
        return;
    // First turn: scan the text for macros, then come back through the timer for the tree.
    if (!arrived.withMacros) {
        addMacros(arrived.entries, arrived.document->code->RTFBox()->plainText());
        arrived.withMacros = true;
        nextStep->start();
        return;
    }
    // From here on, changes to this document restart the delayed refresh.
    shownFor = arrived.document;
    fill(arrived.entries, arrived.path);
    arrived = {};
    emit filled();
}

// Builds all the items first and adds them in one call, which spares the tree an update for each
// row. The line is shown counting from 1 but stored from 0, as the jump wants it.
void SymbolsPane::fill(const std::vector<OutlineEntry>& entries, const QString& path) {
    clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(entries.size()));
    for (const OutlineEntry& e : entries) {
        auto* item = new QTreeWidgetItem({e.name, e.kind, QString::number(e.at.line + 1)});
        item->setData(0, Qt::UserRole, path);
        item->setData(1, Qt::UserRole, e.at.line);
        item->setData(2, Qt::UserRole, e.at.column);
        items << item;
    }
    addTopLevelItems(items);
}

} // namespace codeintel
