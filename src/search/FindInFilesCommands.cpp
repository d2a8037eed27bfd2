#include "search/FindInFilesCommands.h"

#include "commands/CommandTable.h"
#include "platform/Dialogs.h"
#include "platform/Version.h"
#include "search/FindInFiles.h"
#include "search/frmFnF.h"
#include "search/frmOut.h"
#include "workspace/Workspace.h"

#include <QLineEdit>
#include <QMdiArea>

namespace {

void showChild(QMdiArea* area, QMdiSubWindow* child) {
    child->show();
    area->setActiveSubWindow(child);
}

} // namespace

FindInFilesCommands::FindInFilesCommands(QMdiArea& area, QWidget& dialogParent,
                                         const workspace::Workspace& model, QObject* parent)
    : QObject(parent), area(area), dialogParent(dialogParent), model(model) {}

FindInFilesCommands::~FindInFilesCommands() {
    delete output.data();
    delete dialog.data();
}

void FindInFilesCommands::registerCommands(commands::CommandRegistry& registry) {
    commands::addCommands<FindInFilesCommands>(
        registry, *this,
        {{"mnuEditFindnF", "Find in Files...", &FindInFilesCommands::mnuEditFindnF_Click}});
}

frmFnF* FindInFilesCommands::findDialog() const {
    return dialog;
}
frmOut* FindInFilesCommands::outputWindow() const {
    return output;
}

void FindInFilesCommands::mnuEditFindnF_Click() {
    if (!model.WrkspcOpen()) {
        platform::dialogs().messageBox(
            &dialogParent, QStringLiteral("You'll need to open a workspace"),
            platform::MsgButtons::OK, platform::MsgIcon::None, version::title());
        return;
    }
    if (!dialog) {
        dialog = new frmFnF;
        area.addSubWindow(dialog);
        connect(dialog, &frmFnF::findRequested, this, &FindInFilesCommands::find);
    }
    showChild(&area, dialog);
    dialog->txtFind()->setFocus();
}

// A search started while the output window is open runs too, appending to
// its log.
void FindInFilesCommands::find(const QString& text) {
    findText = text;
    if (output) {
        output->startSearch();
    } else {
        output = new frmOut(
            [this]() { return search::findInFilesLog(search::findInFilesOrder(model), findText); });
        area.addSubWindow(output);
    }
    showChild(&area, output);
}
