#pragma once

#include "platform/FileStamp.h"

#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <functional>

class srcText;

// One open text: a child window holding one editor, named by its caption
// ("Source " and a number while untitled, else the file's full path).
class frmDocument : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit frmDocument(QWidget* parent = nullptr);

    srcText* code;
    // The text differs from the one last read or saved (or, never on disk,
    // from the empty text): undoing back to it makes it the same again. The
    // caption carries the mark while it differs.
    bool bDirty = false;

    // Loads a file without counting the load or its colouring as a change.
    // False when it could not be read (code->LastFileError() says why);
    // else `loaded` runs once the editor is done with it (a large file is
    // coloured after this returns).
    bool LoadFile(const QString& path, std::function<void()> loaded = {});
    // Runs work that changes the text on the program's behalf (colouring
    // after a save) without marking the document.
    template <typename Work> void withoutMarking(Work work) {
        const QScopedValueRollback<bool> quietNow(quiet, true);
        work();
    }

    // The file the text was last read from or written to, and how it was on
    // disk then; empty for a text that never was on disk.
    QString diskPath() const { return knownPath; }
    // The file was written or replaced by someone else since.
    bool changedOnDisk() const;
    // The text and the file agree again (after a save).
    void noteSaved(const QString& path);
    // The text as it is now is the one the file holds.
    void noteTextSaved();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void tellKeywordRefusal();
    void code_Change();
    bool differsFromSaved() const;
    void setDirty(bool dirty);
    // The close prompt; false keeps the window open.
    bool Form_Unload();
    // On focus: an untouched document offers to reload a file another
    // program changed; a changed one waits for its Save to ask.
    void checkDisk();

    bool quiet = false;
    // What the text was when last saved: the undo steps done then, its length
    // and a hash of it.
    int savedUndoSteps = 0;
    int savedLength = 1;
    size_t savedHash = 0;
    bool checkingDisk = false;
    QString knownPath;
    platform::FileStamp knownStamp;
    // The state of the file last asked about, not to be asked about again.
    platform::FileStamp declinedStamp;
};
