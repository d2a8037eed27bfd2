#pragma once

#include <QString>
#include <functional>

class QDialog;
class QWidget;
class frmMain;

namespace test_support {

// Runs Tools > Options and, once it shows with the tab of that caption in
// front, works on the dialog and the tab's page; a dialog left open is then
// cancelled. False when the dialog or the tab never came.
bool onOptionsPage(frmMain& main, const QString& tabText,
                   const std::function<void(QDialog&, QWidget&)>& work);

} // namespace test_support
