#pragma once

#include "run/CommandHistory.h"

#include <QLineEdit>

namespace run {

// The line under the output pane that sends a command to the running
// server's console: Enter sends it, Up and Down go through the last ones.
class EngineConsoleLine : public QLineEdit {
    Q_OBJECT
public:
    explicit EngineConsoleLine(QWidget* parent = nullptr);
    const CommandHistory& history() const { return typed; }

signals:
    void commandEntered(const QString& command);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CommandHistory typed;
};

} // namespace run
