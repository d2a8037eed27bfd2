#pragma once

#include "mainwindow/frmMain.h"

#include <QPointer>

class QComboBox;
class QListView;
class QListView;
class QListWidget;
class QMdiArea;
class QStatusBar;
class QTreeWidget;

namespace test_support {

// The real main window after its load sequence, shown on the offscreen
// platform and owned as the program owns it: a close that goes through
// deletes it. Afterwards get() is null, and the harness deletes a window
// still open at its end.
class LoadedMainWindow {
public:
    // A start with no session stored to come back to, as every test but
    // those of the session wants it; comeBack keeps the one stored.
    explicit LoadedMainWindow(const QString& commandLine = QString(), bool comeBack = false);
    ~LoadedMainWindow();
    frmMain* operator->() const { return window.data(); }
    frmMain& operator*() const { return *window; }
    frmMain* get() const { return window.data(); }
    // Runs the window's close; true when it closed.
    bool close();
    // Lets the deferred deletion of a closed window happen; true when the
    // window is gone.
    bool waitUntilDeleted();

private:
    QPointer<frmMain> window;
};

// Runs a command by its id, as a click on its menu entry would; it must be
// there and enabled.
void clickMenu(frmMain& main, const char* name);

// The window's controls, found by their names as any tool finds them.
QMdiArea* mdiArea(frmMain& main);
QListView* lstOut(frmMain& main);
QComboBox* fndText(frmMain& main);
QTreeWidget* Code1(frmMain& main);
QTreeWidget* List1(frmMain& main);
QComboBox* Drive1(frmMain& main);
QTreeWidget* Dir1(frmMain& main);
QListWidget* File1(frmMain& main);
QStatusBar* sbStatusBar(frmMain& main);

} // namespace test_support
