#pragma once

#include <QMdiSubWindow>
#include <QScopedValueRollback>

class srcText;

// One open text: a child window holding one editor, named by its caption
// ("Source " and a number while untitled, else the file's full path).
class frmDocument : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit frmDocument(QWidget* parent = nullptr);

    srcText* code;
    // The text changed since the window was made; never cleared.
    bool bDirty = false;

    // Loads a file without counting the load or its colouring as a change.
    void LoadFile(const QString& path);
    // Runs work that changes the text on the program's behalf (colouring
    // after a save) without marking the document.
    template <typename Work> void withoutMarking(Work work) {
        const QScopedValueRollback<bool> quietNow(quiet, true);
        work();
    }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void code_Change();
    // The close prompt; false keeps the window open.
    bool Form_Unload();

    bool quiet = false;
};
