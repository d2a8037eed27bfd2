// The menu bar and the toolbar: two tables that place the registry's
// commands by id. Captions, keys and states are the commands' own.
#include "mainwindow/frmMain.h"

#include "commands/CommandRegistry.h"
#include "commands/CommandText.h"
#include "mainwindow/Icons.h"
#include "mainwindow/Program.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

enum RowKind { Menu, Item, Separator, SubmenuStart, SubmenuEnd, Placeholder };
enum Flags { None = 0, Hidden = 1 };

struct MenuRow {
    RowKind kind;
    const char* name;              // a command's id, or the name of a menu or separator
    const char* caption = nullptr; // a menu's
    int flags = None;
};

const MenuRow kMenuRows[] = {
    {Menu, "mnuFile", "&File"},
    {Item, "mnuFileNew"},
    {Item, "mnuFileOpen"},
    {Item, "mnuFileClose"},
    {Separator, "mnuFileBar0"},
    {Item, "mnuFileNW"},
    {Item, "mnuFileOW"},
    {Item, "mnuFileCW"},
    {SubmenuStart, "mnuFileRecentWorkspaces", "Recent &Workspaces"},
    {SubmenuEnd, nullptr},
    {Separator, "mnuFileBar6"},
    {Item, "mnuFileSave"},
    {Item, "mnuFileSaveAs"},
    {Item, "mnuFileSaveAll"},
    {Separator, "mnuFileBar1"},
    {Item, "mnuFileProperties"},
    {Item, "mnuFileInsert"},
    {Separator, "mnuFileBar2"},
    {Item, "mnuFilePageSetup"},
    {Item, "mnuFilePrintPreview"},
    {Item, "mnuFilePrint"},
    {Separator, "mnuFileBar3"},
    {Item, "mnuFileSend"},
    {Separator, "mnuFileBar4"},
    {Placeholder, "mnuFileMRU(1)", nullptr, Hidden},
    {Placeholder, "mnuFileMRU(2)", nullptr, Hidden},
    {Placeholder, "mnuFileMRU(3)", nullptr, Hidden},
    {Separator, "mnuFileBar5", nullptr, Hidden},
    {Item, "mnuFileExit"},

    {Menu, "mnuEdit", "&Edit"},
    {Item, "mnuEditUndo"},
    {Item, "mnuEditRedo"},
    {Separator, "mnuEditBar0"},
    {Item, "mnuEditCut"},
    {Item, "mnuEditCopy"},
    {Item, "mnuEditPaste"},
    {Separator, "mnuSep1"},
    {Item, "mnuEditFindnF"},
    {Separator, "mnyEditSep5"},
    {Item, "mnuEditFA"},
    {Item, "mnuEditFindPrevious"},
    {Item, "mnuEditReplace"},
    {Separator, "mnuEditBarGoTo"},
    {Item, "mnuEditGoToLine"},

    {Menu, "mnuCode", "&Code"},
    {Item, "mnuCodeDefinition"},
    {Item, "mnuCodeDeclaration"},
    {Item, "mnuCodeReferences"},
    {Item, "mnuCodeSymbol"},
    {Separator, "mnuCodeBar0"},
    {Item, "mnuCodeBack"},
    {Item, "mnuCodeForward"},
    {Separator, "mnuCodeBar1"},
    {Item, "mnuCodeNextProblem"},
    {Item, "mnuCodePreviousProblem"},
    {Separator, "mnuCodeBar2"},
    {Item, "mnuCodeComplete"},
    {Item, "mnuCodeRename"},

    {Menu, "mnuBuild", "&Build"},
    {SubmenuStart, "mnuPUQ3", "Quake 3"},
    {Item, "mnuBuildcgameQVM"},
    {Item, "mnuBuildgameQVM"},
    {Item, "mnuBuilduiQVM"},
    {Separator, "mnuBuildQ3Bar0"},
    {Item, "mnuBuildAllQVM"},
    {Item, "mnuBuildModuleQVM"},
    {SubmenuEnd, nullptr},
    {SubmenuStart, "mnuPUQ2", "Quake 2"},
    {Item, "mnuBuildQ2"},
    {SubmenuEnd, nullptr},
    {Separator, "mnubsep2"},
    {Item, "mnuBuildEXE"},
    {Separator, "mnuBuildSepRun"},
    {Item, "mnuBuildPackage"},
    {Item, "mnuBuildRun"},
    {Item, "mnuBuildStopRun"},
    {Separator, "mnuBuildSep0"},
    {Item, "mnuBuildUpload"},

    {Menu, "mnuView", "&View"},
    {Item, "mnuViewToolbar"},
    {Item, "mnuViewStatusBar"},
    {Item, "mnuViewOutput"},
    {Item, "mnuViewSymbols"},
    {Item, "mnuViewProblems"},
    {Item, "mnuViewReferences"},
    {Separator, "mnuViewBar0"},
    {Item, "mnuViewRefresh"},
    {Item, "mnuViewOptions"},
    {Separator, "mnuViewBar1"},
    {Item, "mnuViewLineNumbers"},
    {Separator, "mnuViewBar2"},
    {Item, "mnuViewZoomIn"},
    {Item, "mnuViewZoomOut"},
    {Item, "mnuViewZoomReset"},

    {Menu, "mnuTools", "&Tools"},
    {Item, "mnuToolsOptions"},

    {Menu, "mnuWindow", "&Window"},
    {Item, "mnuWindowNewWindow"},
    {Separator, "mnuWindowBar0"},
    {Item, "mnuWindowCascade"},
    {Item, "mnuWindowTileHorizontal"},
    {Item, "mnuWindowTileVertical"},
    {Item, "mnuWindowArrangeIcons"},

    {Menu, "mnuHelp", "&Help"},
    {Item, "mnuHelpContents"},
    {Item, "mnuHelpSearchForHelpOn"},
    {Separator, "mnuHelpSep2"},
    {Item, "mnuHelpAbout"},
};

// Buttons show images only; each is identified by its key.
struct ToolbarButton {
    const char* key; // null for a separator
    int image;
    const char* command;
};

const ToolbarButton kToolbarButtons[] = {
    {"New", 6, "mnuFileNew"},
    {"Open", 7, "mnuFileOpen"},
    {"Save", 8, "mnuFileSave"},
    {nullptr, 0, nullptr},
    {"Cut", 0, "mnuEditCut"},
    {"Copy", 1, "mnuEditCopy"},
    {"Paste", 2, "mnuEditPaste"},
    {nullptr, 0, nullptr},
    {"Print", 14, "mnuFilePrint"},
    {nullptr, 0, nullptr},
    {"Find", 12, "cmdFind"},
    {nullptr, 0, nullptr},
    {"Properties", 10, "mnuFileProperties"},
    {nullptr, 0, nullptr},
    {"Stop", 15, "actStop"},
};

} // namespace

void frmMain::buildMenus() {
    commands::CommandRegistry& registry = program->registry;
    QMenu* top = nullptr;
    QMenu* current = nullptr;
    QString place;
    for (const MenuRow& row : kMenuRows) {
        const QString name = row.name ? QString::fromLatin1(row.name) : QString();
        switch (row.kind) {
        case Menu:
            top = current = menuBar()->addMenu(QString::fromLatin1(row.caption));
            top->setObjectName(name);
            place = commands::captionParts(top->title()).name;
            placed.insert(name, top->menuAction());
            break;
        case SubmenuStart:
            current = top->addMenu(QString::fromLatin1(row.caption));
            current->setObjectName(name);
            placed.insert(name, current->menuAction());
            break;
        case SubmenuEnd:
            current = top;
            break;
        case Separator: {
            QAction* bar = current->addSeparator();
            bar->setObjectName(name);
            bar->setVisible(!(row.flags & Hidden));
            placed.insert(name, bar);
            break;
        }
        case Placeholder: {
            QAction* a = current->addAction(QString());
            a->setObjectName(name);
            a->setVisible(!(row.flags & Hidden));
            placed.insert(name, a);
            break;
        }
        case Item: {
            QAction* a = registry.action(name);
            Q_ASSERT_X(a, "buildMenus", "a menu row names a command no subsystem registered");
            if (!a)
                break;
            current->addAction(a);
            registry.setPlace(name, place);
            placed.insert(name, a);
            break;
        }
        }
    }
    windowMenu = findChild<QMenu*>(QStringLiteral("mnuWindow"));
    windowListStart = windowMenu->addSeparator();
    windowListStart->setObjectName(QStringLiteral("mnuWindowListBar"));
    connect(windowMenu, &QMenu::aboutToShow, this, &frmMain::updateWindowMenu);
}

// A button runs its command and is enabled with it.
void frmMain::buildToolbar() {
    commands::CommandRegistry& registry = program->registry;
    cToolbar1->clear();
    for (const ToolbarButton& b : kToolbarButtons) {
        if (!b.key) {
            cToolbar1->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(b.key);
        const commands::Command* command = registry.command(QString::fromLatin1(b.command));
        QAction* commandAction = registry.action(QString::fromLatin1(b.command));
        Q_ASSERT_X(command, "buildToolbar", "a button names a command no subsystem registered");
        if (!command)
            continue;
        QAction* a = cToolbar1->addAction(icons::toolbarImage(b.image), key);
        a->setObjectName(QStringLiteral("tb") + key);
        a->setData(key);
        a->setEnabled(commandAction->isEnabled());
        connect(commandAction, &QAction::enabledChanged, a, &QAction::setEnabled);
        // A command with a tip of its own is shown by it, as it changes.
        if (command->toolTip.isEmpty()) {
            a->setToolTip(key);
        } else {
            a->setToolTip(commandAction->toolTip());
            connect(commandAction, &QAction::changed, a,
                    [a, commandAction] { a->setToolTip(commandAction->toolTip()); });
        }
        connect(a, &QAction::triggered, this, [this, key] { cToolbar1_ButtonClick(key); });
    }
    picHolder_Resize();
}

void frmMain::cToolbar1_ButtonClick(const QString& key) {
    for (const ToolbarButton& b : kToolbarButtons)
        if (b.key && key == QLatin1String(b.key))
            program->registry.trigger(QString::fromLatin1(b.command));
}
