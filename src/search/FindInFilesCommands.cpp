#include "search/FindInFilesCommands.h"

#include "mainwindow/Version.h"
#include "mainwindow/frmMain.h"
#include "platform/Dialogs.h"
#include "search/FindInFiles.h"
#include "search/frmFnF.h"
#include "search/frmOut.h"
#include "workspace/WorkspaceCommands.h"

#include <QLineEdit>
#include <QMdiArea>

namespace {

void showChild(QMdiArea* area, QMdiSubWindow* child) {
    child->show();
    area->setActiveSubWindow(child);
}

} // namespace

FindInFilesCommands::FindInFilesCommands(frmMain& main) : QObject(&main), main(main) {}

frmFnF* FindInFilesCommands::findDialog() const {
    return dialog;
}
frmOut* FindInFilesCommands::outputWindow() const {
    return output;
}

void FindInFilesCommands::mnuEditFindnF_Click() {
    if (!main.workspace().WrkspcOpen()) {
        platform::dialogs().messageBox(&main, QStringLiteral("You'll need to open a workspace"),
                                       platform::MsgButtons::OK, platform::MsgIcon::None,
                                       version::title());
        return;
    }
    if (!dialog) {
        dialog = new frmFnF;
        main.mdiArea()->addSubWindow(dialog);
        connect(dialog, &frmFnF::findRequested, this, &FindInFilesCommands::find);
    }
    showChild(main.mdiArea(), dialog);
    dialog->txtFind()->setFocus();
}

// A search started while the output window is open runs too, appending to
// its log.
void FindInFilesCommands::find(const QString& text) {
    findText = text;
    if (output) {
        output->startSearch();
    } else {
        output = new frmOut([this]() {
            return search::findInFilesLog(search::findInFilesOrder(main.workspace().model()),
                                          findText);
        });
        main.mdiArea()->addSubWindow(output);
    }
    showChild(main.mdiArea(), output);
}
