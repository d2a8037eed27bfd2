#include "mainwindow/KeyboardPage.h"

#include "commands/CommandRegistry.h"
#include "commands/CommandText.h"
#include "commands/PaletteFilter.h"
#include "editor/EditorKeys.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString keyText(const QKeySequence& keys) {
    return keys.toString(QKeySequence::NativeText);
}

// Takes one key combination at a time, the last pressed, and tells it at
// once rather than when the editing ends. Escape alone is no command's key:
// it goes on to close the dialog.
class KeyCapture : public QKeySequenceEdit {
public:
    using QKeySequenceEdit::QKeySequenceEdit;
    std::function<void(const QKeySequence&)> pressed;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            event->ignore();
            return;
        }
        QKeySequenceEdit::keyPressEvent(event);
        const QKeySequence keys = keySequence();
        if (keys.isEmpty() || editor::isModifierKey(event->key()) ||
            event->key() == Qt::Key_unknown)
            return;
        const QKeySequence last(keys[keys.count() - 1]);
        setKeySequence(last); // ends the recording, so the next press starts anew
        if (pressed)
            pressed(last);
    }
};

} // namespace

KeyboardPage::KeyboardPage(commands::CommandRegistry& registry, std::function<void()> applied,
                           KeyUse takenElsewhere)
    : registry(registry), applied(std::move(applied)), takenElsewhere(std::move(takenElsewhere)) {}

KeyboardPage::~KeyboardPage() = default;

QString KeyboardPage::title() const {
    return QStringLiteral("&Keyboard");
}

QWidget* KeyboardPage::createPage(QWidget* parent) {
    keys = std::make_unique<commands::KeyAssignments>(registry);
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("KeyboardPage"));
    filter = new QLineEdit(page);
    filter->setObjectName(QStringLiteral("txtFilter"));
    filter->setPlaceholderText(QStringLiteral("Type part of a command's name"));
    list = new QTreeWidget(page);
    list->setObjectName(QStringLiteral("lstKeys"));
    list->setHeaderLabels({QStringLiteral("Command"), QStringLiteral("Shortcut")});
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    list->setMinimumSize(460, 280);
    auto* keyLabel = new QLabel(QStringLiteral("&Shortcut:"), page);
    auto* capture = new KeyCapture(page);
    capture->pressed = [this](const QKeySequence& k) { choose(k); };
    keyEdit = capture;
    keyEdit->setObjectName(QStringLiteral("keyEdit"));
    keyLabel->setBuddy(keyEdit);
    auto* clear = new QPushButton(QStringLiteral("C&lear"), page);
    clear->setObjectName(QStringLiteral("cmdClear"));
    clear->setAutoDefault(false);
    auto* reset = new QPushButton(QStringLiteral("&Default"), page);
    reset->setObjectName(QStringLiteral("cmdDefault"));
    reset->setAutoDefault(false);
    conflict = new QLabel(page);
    conflict->setObjectName(QStringLiteral("lblConflict"));
    conflict->setWordWrap(true);
    conflict->setStyleSheet(QStringLiteral("color: #b00000"));

    auto* keyRow = new QGridLayout;
    keyRow->addWidget(keyLabel, 0, 0);
    keyRow->addWidget(keyEdit, 0, 1);
    keyRow->addWidget(clear, 0, 2);
    keyRow->addWidget(reset, 0, 3);
    keyRow->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(filter);
    layout->addWidget(list, 1);
    layout->addLayout(keyRow);
    layout->addWidget(conflict);

    QObject::connect(filter, &QLineEdit::textChanged, page, [this] { fill(); });
    QObject::connect(list, &QTreeWidget::currentItemChanged, page, [this] { showChosen(); });
    QObject::connect(clear, &QPushButton::clicked, page, [this] {
        keyEdit->clear();
        choose(QKeySequence());
    });
    QObject::connect(reset, &QPushButton::clicked, page, [this] {
        const QString id = chosenId();
        if (id.isEmpty())
            return;
        keys->setDefault(id);
        keyEdit->setKeySequence(keys->keys(id));
        choose(keys->keys(id));
    });
    fill();
    return page;
}

// The commands in the order of their labels, those matching the filter.
void KeyboardPage::fill() {
    std::vector<commands::PaletteEntry> entries;
    for (const QString& id : registry.ids())
        entries.push_back(
            {id, registry.place(id), commands::captionParts(registry.command(id)->caption).name});
    const QString wasChosen = chosenId();
    list->clear();
    QTreeWidgetItem* chosen = nullptr;
    for (const QString& id : commands::filterCommands(entries, filter->text())) {
        auto* item = new QTreeWidgetItem(list, {commands::commandLabel(registry, id)});
        item->setData(0, Qt::UserRole, id);
        showKey(*item);
        if (id == wasChosen || !chosen)
            chosen = item;
    }
    list->setCurrentItem(chosen);
    showConflicts();
}

// Commands given a key that something else takes first; a command's own
// default is its to keep.
QStringList KeyboardPage::takenKeys() const {
    QStringList found;
    for (const QString& id : registry.ids()) {
        const QKeySequence chosen = keys->keys(id);
        if (!chosen.isEmpty() && chosen != registry.command(id)->shortcut &&
            !takenElsewhere(chosen).isEmpty())
            found << id;
    }
    return found;
}

// A command without a key of its own shows, greyed, the key its caption
// names, which the editor handles itself (Ctrl+X for Cut).
void KeyboardPage::showKey(QTreeWidgetItem& item) {
    const QString id = item.data(0, Qt::UserRole).toString();
    const QKeySequence own = keys->keys(id);
    const QString editorKey = commands::captionParts(registry.command(id)->caption).keyText;
    const bool editors = own.isEmpty() && !editorKey.isEmpty();
    item.setText(1, editors ? editorKey : keyText(own));
    item.setData(1, Qt::UserRole, editors);
    item.setToolTip(1, editors ? QStringLiteral("The editor's own key; a key given here works "
                                                "beside it")
                               : QString());
}

QString KeyboardPage::chosenId() const {
    return list && list->currentItem() ? list->currentItem()->data(0, Qt::UserRole).toString()
                                       : QString();
}

void KeyboardPage::showChosen() {
    const QString id = chosenId();
    keyEdit->setKeySequence(id.isEmpty() ? QKeySequence() : keys->keys(id));
    keyEdit->setEnabled(!id.isEmpty());
    showConflicts();
}

void KeyboardPage::choose(const QKeySequence& chosenKeys) {
    const QString id = chosenId();
    if (id.isEmpty())
        return;
    keys->set(id, chosenKeys);
    showKey(*list->currentItem());
    showConflicts();
}

// The rows whose keys another command has too, or something else takes, in
// red; what shares the chosen command's key named below.
void KeyboardPage::showConflicts() {
    const QStringList taken = takenKeys();
    const QStringList conflicting = keys->conflicting() + taken;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        const bool clash = conflicting.contains(item->data(0, Qt::UserRole).toString());
        const QBrush brush = clash ? QBrush(QColor(0xb0, 0, 0)) : QBrush();
        item->setForeground(0, brush);
        const bool editors = item->data(1, Qt::UserRole).toBool();
        item->setForeground(1, editors && !clash
                                   ? list->palette().brush(QPalette::Disabled, QPalette::Text)
                                   : brush);
    }
    const QString id = chosenId();
    QStringList names;
    for (const QString& other : keys->sharing(id))
        names << commands::commandLabel(registry, other);
    if (!names.isEmpty())
        conflict->setText(keyText(keys->keys(id)) + QStringLiteral(" is also the key of ") +
                          names.join(QStringLiteral(", ")) + QLatin1Char('.'));
    else if (taken.contains(id))
        conflict->setText(keyText(keys->keys(id)) + QLatin1Char(' ') +
                          takenElsewhere(keys->keys(id)) +
                          QStringLiteral("; a command cannot have it."));
    else if (!conflicting.isEmpty())
        conflict->setText(QStringLiteral("Commands in red share a key."));
    else
        conflict->clear();
}

bool KeyboardPage::apply() {
    if (!keys)
        return true;
    const QStringList conflicting = keys->conflicting();
    if (!conflicting.isEmpty()) {
        QStringList names;
        for (const QString& id : conflicting)
            names << commands::commandLabel(registry, id);
        conflict->setText(QStringLiteral("These commands share a key: ") +
                          names.join(QStringLiteral(", ")) +
                          QStringLiteral(". Give each its own key, or none, first."));
        return false;
    }
    if (const QStringList taken = takenKeys(); !taken.isEmpty()) {
        QStringList names;
        for (const QString& id : taken)
            names << commands::commandLabel(registry, id);
        conflict->setText(QStringLiteral("These commands have keys that the editor or a menu "
                                         "takes first: ") +
                          names.join(QStringLiteral(", ")) +
                          QStringLiteral(". Give each another key, or none, first."));
        return false;
    }
    if (!keys->applyTo(registry).isEmpty() && applied)
        applied();
    return true;
}

void KeyboardPage::discard() {
    keys.reset();
}
