// Code intelligence in the window: its panes as docks beside the documents
// (so the specified layout stays as it is), the View commands that show
// them, and its part of the status bar.
#include "mainwindow/frmMain.h"

#include "codeintel/CodeIntelCommands.h"
#include "codeintel/LocationList.h"
#include "commands/CommandRegistry.h"
#include "documents/DocumentCommands.h"
#include "mainwindow/Program.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>

void frmMain::buildCodePanes() {
    codeintel::CodeIntelCommands& code = *program->codeIntel;
    const struct {
        Pane pane;
        const char* name;
        const char* title;
        const char* command;
        const char* caption;
        QWidget* content;
        Qt::DockWidgetArea area;
    } panes[] = {
        {Pane::Symbols, "dockSymbols", "Symbols", "mnuViewSymbols", "S&ymbols", code.symbolsPane(),
         Qt::RightDockWidgetArea},
        {Pane::Problems, "dockProblems", "Problems", "mnuViewProblems", "&Problems",
         code.problemsPane(), Qt::BottomDockWidgetArea},
        {Pane::References, "dockReferences", "References", "mnuViewReferences", "R&eferences",
         code.referencesPane(), Qt::BottomDockWidgetArea},
    };
    for (const auto& p : panes) {
        auto* dock = new QDockWidget(QString::fromLatin1(p.title), this);
        dock->setObjectName(QString::fromLatin1(p.name));
        // The pane's list belongs to code intelligence, which outlives the dock.
        dock->setWidget(p.content);
        addDockWidget(p.area, dock);
        dock->hide();
        codePanes[int(p.pane)] = dock;

        commands::Command command;
        command.id = QString::fromLatin1(p.command);
        command.caption = QString::fromLatin1(p.caption);
        command.checkable = true;
        command.checked = false;
        command.run = [this, dock, id = command.id] {
            dock->setVisible(program->registry.action(id)->isChecked());
        };
        QAction* action = program->registry.add(std::move(command));
        connect(dock, &QDockWidget::visibilityChanged, action, [dock, action] {
            // Hidden behind another tab is still shown.
            action->setChecked(!dock->isHidden());
        });
    }
}

codeintel::CodeIntelCommands& frmMain::codeIntel() const {
    return *program->codeIntel;
}

documents::DocumentHost& frmMain::documentHost() {
    return *program->documents;
}

void frmMain::showCodeStatus(const QString& text) {
    codePanel->setText(text);
}

void frmMain::showPane(Pane pane) {
    QDockWidget* dock = codePanes[int(pane)];
    dock->show();
    dock->raise();
}

QDockWidget* frmMain::codePane(Pane pane) const {
    return codePanes[int(pane)];
}
