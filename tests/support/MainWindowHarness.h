#pragma once

#include "mainwindow/frmMain.h"

#include <QPointer>

namespace test_support {

// The real main window after its load sequence, shown on the offscreen
// platform and owned as the program owns it: a close that goes through
// deletes it. Afterwards get() is null, and the harness deletes a window
// still open at its end.
class LoadedMainWindow {
public:
    explicit LoadedMainWindow(const QString& commandLine = QString());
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

// Triggers a menu entry by its name, as a click on it would.
void clickMenu(frmMain& main, const char* name);

} // namespace test_support
