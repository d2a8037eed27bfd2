#include "mainwindow/CommandPalette.h"

#include "commands/CommandRegistry.h"
#include "commands/CommandText.h"
#include "commands/PaletteFilter.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kVisibleRows = 12;

} // namespace

CommandPalette::CommandPalette(commands::CommandRegistry& registry, QWidget& window)
    : QFrame(&window), registry(registry) {
    setObjectName(QStringLiteral("CommandPalette"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("txtCommand"));
    box->setPlaceholderText(QStringLiteral("Type part of a command's name"));
    box->installEventFilter(this);
    list = new QTreeWidget(this);
    list->setObjectName(QStringLiteral("lstCommands"));
    list->setColumnCount(2);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setFocusPolicy(Qt::NoFocus);
    list->setUniformRowHeights(true);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(box);
    layout->addWidget(list);
    connect(box, &QLineEdit::textChanged, this, &CommandPalette::refill);
    connect(list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item->flags() & Qt::ItemIsEnabled) {
            list->setCurrentItem(item);
            runChosen();
        }
    });
    hide();
}

void CommandPalette::open() {
    QWidget* focused = QApplication::focusWidget();
    if (focused != box)
        returnFocus = focused;
    box->clear();
    refill();
    show();
    place();
    raise();
    box->setFocus(Qt::ShortcutFocusReason);
}

// Below the menu bar, half the window wide, as high as its rows (at most
// kVisibleRows of them).
void CommandPalette::place() {
    QWidget* window = parentWidget();
    int top = 0;
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->menuBar()->isVisible())
        top = main->menuBar()->geometry().bottom() + 1;
    const int width = qMin(window->width() - 16, qMax(420, window->width() / 2));
    const int rows = qMax(1, qMin(kVisibleRows, list->topLevelItemCount()));
    const int rowHeight =
        list->topLevelItemCount() > 0 ? list->sizeHintForRow(0) : list->fontMetrics().height() + 4;
    const int frame =
        list->isVisible() ? list->height() - list->viewport()->height() : 2 * list->frameWidth();
    list->setFixedHeight(rows * rowHeight + frame);
    setGeometry((window->width() - width) / 2, top + 4, width, sizeHint().height());
}

void CommandPalette::refill() {
    std::vector<commands::PaletteEntry> entries;
    for (const QString& id : registry.ids()) {
        const commands::Command* command = registry.command(id);
        entries.push_back({id, registry.place(id), commands::captionParts(command->caption).name});
    }
    list->clear();
    QTreeWidgetItem* chosen = nullptr;
    for (const QString& id : commands::filterCommands(entries, box->text())) {
        auto* item = new QTreeWidgetItem(
            list, {commands::commandLabel(registry, id), commands::commandKeyText(registry, id)});
        item->setData(0, Qt::UserRole, id);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        if (!registry.isEnabled(id))
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
        else if (!chosen)
            chosen = item;
    }
    list->setCurrentItem(chosen);
    if (isVisible())
        place();
}

void CommandPalette::moveChoice(int step) {
    const int count = list->topLevelItemCount();
    int row = list->currentItem() ? list->indexOfTopLevelItem(list->currentItem())
                                  : (step > 0 ? -1 : count);
    const int direction = step > 0 ? 1 : -1;
    int moved = 0, target = -1;
    for (int r = row + direction; r >= 0 && r < count && moved < qAbs(step); r += direction) {
        if (list->topLevelItem(r)->flags() & Qt::ItemIsEnabled) {
            target = r;
            ++moved;
        }
    }
    if (target >= 0) {
        list->setCurrentItem(list->topLevelItem(target));
        list->scrollToItem(list->currentItem());
    }
}

void CommandPalette::runChosen() {
    QTreeWidgetItem* item = list->currentItem();
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return;
    const QString id = item->data(0, Qt::UserRole).toString();
    dismiss();
    registry.trigger(id);
}

void CommandPalette::dismiss() {
    hide();
    if (returnFocus)
        returnFocus->setFocus(Qt::OtherFocusReason);
}

bool CommandPalette::eventFilter(QObject* watched, QEvent* event) {
    if (watched != box)
        return QFrame::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut && isVisible()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A menu opened (by Alt and its letter too) keeps the palette, which
        // the keyboard comes back to when the menu closes. Left for another
        // window (a dialog of a menu chosen instead), the keyboard comes back
        // where it was with the window, not to the widget after the hidden box.
        if (reason == Qt::ActiveWindowFocusReason)
            dismiss();
        else if (reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason)
            hide();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Escape:
        dismiss();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        runChosen();
        return true;
    case Qt::Key_Down:
        moveChoice(1);
        return true;
    case Qt::Key_Up:
        moveChoice(-1);
        return true;
    case Qt::Key_PageDown:
        moveChoice(kVisibleRows - 1);
        return true;
    case Qt::Key_PageUp:
        moveChoice(-(kVisibleRows - 1));
        return true;
    default:
        return false;
    }
}
