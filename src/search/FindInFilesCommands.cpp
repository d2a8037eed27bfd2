#include "search/FindInFilesCommands.h"

#include "commands/CommandTable.h"
#include "documents/DocumentHost.h"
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
                                         const workspace::Workspace& model,
                                         documents::DocumentHost& documents, QObject* parent)
    : QObject(parent), area(area), dialogParent(dialogParent), model(model), documents(documents) {}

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
        output = new frmOut([this] {
            return std::make_unique<search::FindInFilesRun>(search::findInFilesOrder(model),
                                                            findText);
        });
        area.addSubWindow(output);
        // Along the foot of the area, so the documents above stay in view.
        const QSize size = area.viewport()->size();
        output->setGeometry(0, size.height() * 2 / 3, size.width(), size.height() / 3);
        connect(output, &frmOut::hitChosen, this,
                [this](const QString& path, int line) { documents.openAtLine(path, line); });
    }
    showChild(&area, output);
}
