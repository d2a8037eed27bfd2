#pragma once

#include "codeintel/LspTypes.h"

#include <QDialog>
#include <vector>

class QLineEdit;
class QListWidget;
class QTimer;

namespace codeintel {

class CodeIntel;

// Go to Symbol in Workspace: type part of a name, pick from the matching
// symbols of the whole workspace; Enter or a double-click goes there,
// Escape closes.
class SymbolPicker : public QDialog {
    Q_OBJECT
public:
    SymbolPicker(CodeIntel& codeIntel, QWidget* parent);
    // A question still open is withdrawn: its answer must not come here.
    ~SymbolPicker() override;

    QLineEdit* query() const { return edit; }
    QListWidget* results() const { return list; }

signals:
    // The list shows the answer to what was typed.
    void answered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ask();
    void go();

    CodeIntel& ci;
    QLineEdit* edit;
    QListWidget* list;
    QTimer* typing;
    std::vector<WorkspaceSymbol> shown;
    int requestId = 0;
};

} // namespace codeintel
