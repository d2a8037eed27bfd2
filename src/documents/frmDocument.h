#pragma once

#include <QMdiSubWindow>
#include <functional>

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

    // Loads a file without counting the load or its colouring as a change;
    // `loaded` runs once the editor is done with it (a large file is coloured
    // after this returns), also when the file could not be read.
    void LoadFile(const QString& path, std::function<void()> loaded);
    // Runs work that changes the text on the program's behalf (colouring
    // after a save) without marking the document.
    template <typename Work> void withoutMarking(Work work) {
        const bool wasQuiet = quiet;
        quiet = true;
        work();
        quiet = wasQuiet;
    }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void code_Change();
    // The close prompt; false keeps the window open.
    bool Form_Unload();

    bool quiet = false;
};
