#include "support/OptionsDialog.h"

#include "support/MainWindowHarness.h"

#include <QApplication>
#include <QDialog>
#include <QTabWidget>
#include <QTimer>

namespace test_support {

bool onOptionsPage(frmMain& main, const QString& tabText,
                   const std::function<void(QDialog&, QWidget&)>& work) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!form)
            return;
        if (auto* tabs = form->findChild<QTabWidget*>("tabOptions")) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i) == tabText) {
                    tabs->setCurrentIndex(i);
                    seen = true;
                    work(*form, *tabs->widget(i));
                    break;
                }
        }
        if (form->isVisible())
            form->reject();
    });
    clickMenu(main, "mnuToolsOptions");
    return seen;
}

} // namespace test_support
