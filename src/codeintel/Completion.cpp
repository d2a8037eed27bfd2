/*
 * Asks clangd for suggestions at the caret, shows them in a popup list and puts the chosen one
 * into the text. complete leads to ask, whose reply handler sets start and hands the items to
 * present; present sorts them and leaves filtering, filling and placing the list to narrow, which
 * runs again as the user types or moves the caret. The focus stays in the text box, so eventFilter
 * takes the popup's keys from there. The timer again repeats the question while an answer is
 * provisional or incomplete.
 */
#include "codeintel/Completion.h"

#include "codeintel/CodeIntel.h"
#include "codeintel/EditorPositions.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QTimer>

namespace codeintel {

namespace {

// Decides both where the word being completed begins and which typed character ends the
// completion.
bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

const int maxShown = 12; // rows before the list scrolls
const int askAgainMs = 150;
// With askAgainMs this gives an incomplete list at least 20 x 150 ms, three seconds, to fill up
// without further typing.
const int maxAskedAgain = 20;

} // namespace

// Returns indices into items, which hold until items is replaced or sorted. With nothing typed
// each item matches.
std::vector<int> matchingItems(const std::vector<CompletionItem>& items, const QString& typed) {
    std::vector<int> out;
    for (int i = 0; i < int(items.size()); ++i)
        if (items[size_t(i)].filterText.startsWith(typed, Qt::CaseInsensitive))
            out.push_back(i);
    return out;
}

Completion::Completion(CodeIntel& codeIntel, QObject* parent)
    : QObject(parent), ci(codeIntel), again(new QTimer(this)) {
    // Starting a running timer begins its wait anew, so quick typing puts the question off until
    // 150 ms after the last key.
    again->setSingleShot(true);
    again->setInterval(askAgainMs);
    connect(again, &QTimer::timeout, this, [this] {
        if (popup())
            ask();
    });
    connect(&ci.sync(), &DocumentSync::opened, this, &Completion::watch);
    // While a request is out nothing is asked here: its reply handler looks itself whether the
    // parse has finished meanwhile.
    connect(&ci.sync(), &DocumentSync::parsedNow, this, [this](frmDocument* d) {
        if (provisional && d == document && popup() && !requestId)
            ask();
    });
}

Completion::~Completion() {
    // The list is a child of the last window it showed in and may have been deleted with it; the
    // QPointer is null then, and the delete does nothing.
    delete list;
}

QListWidget* Completion::popup() const {
    return list && list->isVisible() ? list.data() : nullptr;
}

// After "." or "->" is typed, completion starts by itself.
void Completion::watch(frmDocument* d) {
    // The property marks a window already watched. A second connection would handle each keystroke
    // twice.
    if (!d || d->property("codeintelCompletion").toBool())
        return;
    d->setProperty("codeintelCompletion", true);
    editor::RichTextBox* box = d->code->RTFBox();
    connect(box, &editor::RichTextBox::textEdited, this,
            [this, box](int docPos, int removed, int added) {
                // The zero timer lets the edit be handled in full first, so narrow reads the caret
                // where it ends up.
                if (popup())
                    QTimer::singleShot(0, this, &Completion::narrow);
                // Pasted text and replacements do not start a completion, just a single character
                // put in.
                if (added != 1 || removed != 0)
                    return;
                const int p = box->fromDocPos(docPos);
                const QChar c = box->charAt(p);
                if (c == QLatin1Char('.') ||
                    (c == QLatin1Char('>') && p > 0 && box->charAt(p - 1) == QLatin1Char('-')))
                    QTimer::singleShot(0, this, [this] { complete(true); });
                else if (popup() && incomplete)
                    again->start();
            });
    box->installEventFilter(this);
}

void Completion::complete(bool automatic) {
    quiet = automatic;
    // Reset here and not in ask, which the timer calls too: the count would never reach its limit
    // otherwise.
    askedAgain = 0;
    ask();
}

void Completion::ask() {
    CodeIntel::Here h;
    if (!ci.here(&h, QStringLiteral("Completion")))
        return;
    if (requestId)
        ci.session().client().cancel(requestId);
    const editor::RichTextBox& box = *h.document->code->RTFBox();
    // Goes back to the start of the word. In "ent->he" with the caret at 7, from ends at 5, before
    // the "h".
    int from = h.position;
    while (from > 0 && isWordChar(box.charAt(from - 1)))
        --from;
    const QPointer<frmDocument> asked(h.document);
    // Whether clangd had parsed this text when asked: a parse that ends
    // while the question is out does not make its answer a parsed one.
    const bool parsedWhenAsked = ci.sync().parsed(h.document);
    requestId = ci.session().client().completion(
        h.path, h.at,
        [this, asked, from, parsedWhenAsked](const CompletionList& found, const RpcReply& reply) {
            // Cleared before anything else, since 0 tells the parsedNow handler that no question
            // is out.
            requestId = 0;
            if (!reply.ok()) {
                ci.say(QStringLiteral("Completion: ") + CodeIntel::failure(reply));
                return;
            }
            if (!asked || asked->code->RTFBox()->selStart() < from)
                return; // the user has moved on
            start = from;
            incomplete = found.incomplete;
            // Before clangd has parsed the text it answers from the words of
            // the file and its index: asked again once the parse is done,
            // at once when it was done meanwhile.
            provisional = !parsedWhenAsked;
            // present may close the popup, when nothing was found or nothing matches, so the lines
            // below test popup() before asking again.
            present(asked, found.items);
            if (provisional && popup() && ci.sync().parsed(asked)) {
                again->start();
                return;
            }
            // A list clangd calls incomplete is asked for again shortly (and
            // as the user types), a few times at most.
            if (incomplete && popup() && ++askedAgain <= maxAskedAgain)
                again->start();
        });
}

void Completion::present(frmDocument* d, std::vector<CompletionItem> found) {
    if (found.empty()) {
        if (!quiet)
            ci.say(QStringLiteral("Completion: clangd has no suggestions here"));
        close();
        return;
    }
    document = d;
    items = std::move(found);
    // Items with equal sortText keep clangd's order. The sort makes the indices in visible stale;
    // narrow below builds them anew.
    std::stable_sort(
        items.begin(), items.end(),
        [](const CompletionItem& a, const CompletionItem& b) { return a.sortText < b.sortText; });
    // Made on first use, and again if the former list went with its window.
    if (!list) {
        list = new QListWidget;
        list->setObjectName(QStringLiteral("lstCompletion"));
        list->setFocusPolicy(Qt::NoFocus);
        list->setUniformItemSizes(true);
        connect(list, &QListWidget::itemClicked, this, &Completion::accept);
    }
    // Moving a widget to another parent hides it; narrow shows it again.
    list->setParent(d->code);
    list->setFont(d->code->RTFBox()->font());
    narrow();
    if (popup())
        emit shown();
}

QString Completion::typedSinceStart() const {
    const editor::RichTextBox& box = *document->code->RTFBox();
    QString typed;
    for (int p = start; p < box.selStart(); ++p)
        typed += box.charAt(p);
    return typed;
}

void Completion::narrow() {
    if (!document || !list)
        return;
    editor::RichTextBox& box = *document->code->RTFBox();
    const int caret = box.selStart();
    // The popup closes when the caret is before start or something other than a word character was
    // typed, such as the "(" in "he(".
    const QString typed = caret >= start ? typedSinceStart() : QString();
    if (caret < start ||
        std::any_of(typed.begin(), typed.end(), [](QChar c) { return !isWordChar(c); })) {
        close();
        return;
    }
    visible = matchingItems(items, typed);
    if (visible.empty()) {
        close();
        return;
    }
    list->clear();
    for (int i : visible) {
        const CompletionItem& item = items[size_t(i)];
        list->addItem(item.detail.isEmpty() ? item.label
                                            : item.label + QStringLiteral("    ") + item.detail);
    }
    list->setCurrentRow(0);
    const int rowHeight = list->sizeHintForRow(0);
    // With 30 matches and rows of 18 pixels the list is 12 rows, 216 pixels, high plus its frame;
    // the rest scrolls.
    const int rows = std::min(int(visible.size()), maxShown);
    const int width = std::max(260, list->sizeHintForColumn(0) + 30);
    list->resize(width, rows * rowHeight + 2 * list->frameWidth() + 2);
    QPoint at = box.mapTo(document->code, box.cursorRect().bottomLeft());
    const QWidget* area = document->code;
    // Goes above the caret's line if there is no room below. In an area 400 high, with the line
    // from 364 to 380 and a list of 220, the top is at 144.
    if (at.y() + list->height() > area->height())
        at.setY(std::max(0, box.mapTo(document->code, box.cursorRect().topLeft()).y() -
                                list->height()));
    at.setX(std::min(at.x(), std::max(0, area->width() - list->width())));
    list->move(at);
    list->show();
    list->raise();
}

void Completion::accept() {
    if (!document || !list)
        return;
    const int row = list->currentRow();
    if (row < 0 || row >= int(visible.size()))
        return;
    const CompletionItem item = items[size_t(visible[size_t(row)])];
    editor::RichTextBox& box = *document->code->RTFBox();
    const int caret = box.selStart();
    int from = start;
    QString text = item.insertText;
    if (item.hasEdit) {
        // The server's edit may begin before the word, as when it also replaces the "." by "->".
        // Its end is not used: the caret stands in for it, since more may have been typed after
        // the question.
        from = std::min(characterPosition(box, item.edit.range.start), start);
        text = item.edit.newText;
    }
    // Closed before the text changes, so that textEdited finds no popup to narrow.
    close();
    const editor::RichTextBox::EditStep step(box);
    box.setSelection(from, caret);
    box.setSelText(text);
}

void Completion::close() {
    if (list)
        list->hide();
    visible.clear();
    again->stop();
}

// The filter sits on each watched text box but acts just for the one the popup belongs to.
// Returning true keeps a key from the text, so Enter adds no line and Up leaves the caret.
bool Completion::eventFilter(QObject* watched, QEvent* event) {
    if (!popup() || !document || watched != document->code->RTFBox())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        close();
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QCoreApplication::sendEvent(list, event);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
            accept();
            return true;
        case Qt::Key_Escape:
            close();
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            // The key still goes to the text box; narrow runs after it and closes the list if the
            // caret has left the word.
            QTimer::singleShot(0, this, &Completion::narrow);
            break;
        default:
            break;
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        close();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace codeintel
