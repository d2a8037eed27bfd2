#pragma once

#include <QObject>

class QPlainTextEdit;

namespace editor {

// Home goes to the first character of the line that is not a blank or a
// tab, and from there to the line's start; Shift+Home selects the same way.
// On a wrapped line's later rows Home keeps to the row, as before.
class SmartHome : public QObject {
public:
    explicit SmartHome(QPlainTextEdit& view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit& view;
};

} // namespace editor
