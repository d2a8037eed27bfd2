#pragma once

#include "commands/KeyAssignments.h"
#include "commands/OptionsPage.h"

#include <QPointer>
#include <functional>
#include <memory>

class QKeySequenceEdit;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace commands {
class CommandRegistry;
}

// The Keyboard page of Options: every command with its key; the chosen
// command's key can be changed, taken away or set back to its default. A key
// that two commands would share, or one that something else takes before the
// commands (takenElsewhere says what, or nothing), is named on the page, and
// OK waits until none is. Applied keys work at once and are handed to
// applied to be kept.
class KeyboardPage : public commands::OptionsPage {
public:
    using KeyUse = std::function<QString(const QKeySequence&)>;
    KeyboardPage(commands::CommandRegistry& registry, std::function<void()> applied,
                 KeyUse takenElsewhere);
    ~KeyboardPage() override;

    QString title() const override;
    QWidget* createPage(QWidget* parent) override;
    bool apply() override;
    void discard() override;

private:
    void fill();
    void showChosen();
    void choose(const QKeySequence& keys);
    void showKey(QTreeWidgetItem& item);
    void showConflicts();
    QString chosenId() const;
    QStringList takenKeys() const;

    commands::CommandRegistry& registry;
    std::function<void()> applied;
    KeyUse takenElsewhere;
    std::unique_ptr<commands::KeyAssignments> keys;
    QPointer<QLineEdit> filter;
    QPointer<QTreeWidget> list;
    QPointer<QKeySequenceEdit> keyEdit;
    QPointer<QLabel> conflict;
};
