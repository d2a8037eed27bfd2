#pragma once

#include "mainwindow/frmMain.h"

#include <memory>

namespace test_support {

// The real main window after its load sequence, shown on the offscreen
// platform. Closing it runs the close sequence; the harness deletes it.
class LoadedMainWindow {
public:
    explicit LoadedMainWindow(const QString& commandLine = QString());
    ~LoadedMainWindow();
    frmMain* operator->() const { return window.get(); }
    frmMain& operator*() const { return *window; }
    frmMain* get() const { return window.get(); }
    // Runs the window's close; true when it closed.
    bool close();

private:
    std::unique_ptr<frmMain> window;
};

// Triggers a menu entry by its name, as a click on it would.
void clickMenu(frmMain& main, const char* name);

} // namespace test_support
