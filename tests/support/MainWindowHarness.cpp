#include "support/MainWindowHarness.h"

#include "commands/CommandRegistry.h"
#include "settings/SessionStore.h"
#include "startup/Instance.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QListView>
#include <QListWidget>
#include <QMdiArea>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace test_support {

LoadedMainWindow::LoadedMainWindow(const QString& commandLine, bool comeBack)
    : window(new frmMain) {
    // The store is the whole test process's: a window closed by an earlier
    // test left its session there.
    if (!comeBack)
        SessionStore(*makeUserSettingsBackend()).writeSession(Session());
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
    commands::CommandRegistry& registry = main.commandRegistry();
    const QString id = QString::fromLatin1(name);
    ASSERT_NE(registry.command(id), nullptr) << name;
    ASSERT_TRUE(registry.isEnabled(id)) << name;
    registry.trigger(id);
}

namespace {
template <typename Control> Control* control(frmMain& main, const char* name) {
    auto* found = main.findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}
} // namespace

QMdiArea* mdiArea(frmMain& main) {
    return control<QMdiArea>(main, "MDIClient");
}
QListView* lstOut(frmMain& main) {
    return control<QListView>(main, "lstOut");
}
QComboBox* fndText(frmMain& main) {
    return control<QComboBox>(main, "fndText");
}
QTreeWidget* Code1(frmMain& main) {
    return control<QTreeWidget>(main, "Code1");
}
QTreeWidget* List1(frmMain& main) {
    return control<QTreeWidget>(main, "List1");
}
QComboBox* Drive1(frmMain& main) {
    return control<QComboBox>(main, "Drive1");
}
QTreeWidget* Dir1(frmMain& main) {
    return control<QTreeWidget>(main, "Dir1");
}
QListWidget* File1(frmMain& main) {
    return control<QListWidget>(main, "File1");
}
QStatusBar* sbStatusBar(frmMain& main) {
    return control<QStatusBar>(main, "sbStatusBar");
}

} // namespace test_support
