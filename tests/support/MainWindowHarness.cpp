#include "support/MainWindowHarness.h"

#include "startup/Instance.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QTest>
#include <gtest/gtest.h>

namespace test_support {

LoadedMainWindow::LoadedMainWindow(const QString& commandLine) : window(new frmMain) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setOwnCommandLine(commandLine);
    window->setInstanceHost(&startup::mainWindowInstance());
    window->Form_Load();
    (void)QTest::qWaitForWindowExposed(window.data());
}

LoadedMainWindow::~LoadedMainWindow() {
    if (window && window->isVisible())
        window->close();
    delete window.data();
    startup::UnmarkMainWindow();
    startup::ReleaseInstanceMutex();
}

bool LoadedMainWindow::close() {
    return window->close();
}

bool LoadedMainWindow::waitUntilDeleted() {
    return waitUntil([this] { return window.isNull(); });
}

void clickMenu(frmMain& main, const char* name) {
    QAction* action = main.menuAction(QString::fromLatin1(name));
    ASSERT_NE(action, nullptr) << name;
    ASSERT_TRUE(action->isEnabled()) << name;
    action->trigger();
}

} // namespace test_support
