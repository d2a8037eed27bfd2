#pragma once

#include <QFrame>
#include <QPointer>

class QLineEdit;
class QTreeWidget;

namespace commands {
class CommandRegistry;
}

// The command palette over the top of the window: typing part of a
// command's name lists the commands that match, each with its key, those
// that cannot run now greyed. The arrows choose, Enter runs the chosen one,
// Escape or leaving the box closes it; the keyboard goes back where it was.
class CommandPalette : public QFrame {
    Q_OBJECT
public:
    CommandPalette(commands::CommandRegistry& registry, QWidget& window);

    // Shows the palette empty, listing every command, the keyboard in its box.
    void open();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refill();
    void place();
    // Moves the choice by step rows, over the rows that cannot be chosen.
    void moveChoice(int step);
    void runChosen();
    void dismiss();

    commands::CommandRegistry& registry;
    QLineEdit* box;
    QTreeWidget* list;
    QPointer<QWidget> returnFocus;
};
