// The menu bar, built from one table so that captions, shortcuts, states and
// handlers stand side by side.
#include "mainwindow/frmMain.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

enum RowKind { Menu, Item, Separator, SubmenuStart, SubmenuEnd };
enum Flags { None = 0, Disabled = 1, Checked = 2, Hidden = 4 };

struct MenuRow {
    RowKind kind;
    const char* name;
    const char* caption;
    const char* shortcut;
    int flags;
    void (frmMain::*handler)();
};

const MenuRow kMenuRows[] = {
    {Menu, "mnuFile", "&File", nullptr, None, nullptr},
    {Item, "mnuFileNew", "&New", "Ctrl+N", None, &frmMain::mnuFileNew_Click},
    {Item, "mnuFileOpen", "&Open...", "Ctrl+O", None, &frmMain::mnuFileOpen_Click},
    {Item, "mnuFileClose", "&Close", nullptr, None, &frmMain::mnuFileClose_Click},
    {Separator, "mnuFileBar0", nullptr, nullptr, None, nullptr},
    {Item, "mnuFileNW", "New Workspace...", nullptr, None, &frmMain::mnuFileNW_Click},
    {Item, "mnuFileOW", "Open Workspace...", nullptr, None, &frmMain::mnuFileOW_Click},
    {Item, "mnuFileCW", "Close Workspace", nullptr, None, &frmMain::mnuFileCW_Click},
    {Separator, "mnuFileBar6", nullptr, nullptr, None, nullptr},
    {Item, "mnuFileSave", "&Save", nullptr, None, &frmMain::mnuFileSave_Click},
    {Item, "mnuFileSaveAs", "Save &As...", nullptr, None, &frmMain::mnuFileSaveAs_Click},
    {Item, "mnuFileSaveAll", "Save A&ll", nullptr, Disabled, nullptr},
    {Separator, "mnuFileBar1", nullptr, nullptr, None, nullptr},
    {Item, "mnuFileProperties", "Propert&ies", nullptr, None, &frmMain::mnuFileProperties_Click},
    {Item, "mnuFileInsert", "Add &File(s)...", nullptr, None, &frmMain::mnuFileInsert_Click},
    {Separator, "mnuFileBar2", nullptr, nullptr, None, nullptr},
    {Item, "mnuFilePageSetup", "Page Set&up...", nullptr, None, &frmMain::mnuFilePageSetup_Click},
    {Item, "mnuFilePrintPreview", "Print Pre&view", nullptr, Disabled, nullptr},
    {Item, "mnuFilePrint", "&Print...", nullptr, None, &frmMain::mnuFilePrint_Click},
    {Separator, "mnuFileBar3", nullptr, nullptr, None, nullptr},
    {Item, "mnuFileSend", "Sen&d...", nullptr, Disabled, nullptr},
    {Separator, "mnuFileBar4", nullptr, nullptr, None, nullptr},
    {Item, "mnuFileMRU(1)", "", nullptr, Hidden, nullptr},
    {Item, "mnuFileMRU(2)", "", nullptr, Hidden, nullptr},
    {Item, "mnuFileMRU(3)", "", nullptr, Hidden, nullptr},
    {Separator, "mnuFileBar5", nullptr, nullptr, Hidden, nullptr},
    {Item, "mnuFileExit", "E&xit", nullptr, None, &frmMain::mnuFileExit_Click},

    {Menu, "mnuEdit", "&Edit", nullptr, None, nullptr},
    {Item, "mnuEditUndo", "&Undo", nullptr, None, &frmMain::mnuEditUndo_Click},
    {Item, "mnuEditRedo", "&Redo", nullptr, None, &frmMain::mnuEditRedo_Click},
    {Separator, "mnuEditBar0", nullptr, nullptr, None, nullptr},
    {Item, "mnuEditCut", "Cu&t           Ctrl+X", nullptr, None, &frmMain::mnuEditCut_Click},
    {Item, "mnuEditCopy", "&Copy        Ctrl+C", nullptr, None, &frmMain::mnuEditCopy_Click},
    {Item, "mnuEditPaste", "&Paste       Ctrl+V", nullptr, None, &frmMain::mnuEditPaste_Click},
    {Separator, "mnuSep1", nullptr, nullptr, None, nullptr},
    {Item, "mnuEditFindnF", "Find in Files...", nullptr, None, &frmMain::mnuEditFindnF_Click},
    {Separator, "mnyEditSep5", nullptr, nullptr, None, nullptr},
    {Item, "mnuEditFA", "Find &Again", "F3", None, &frmMain::mnuEditFA_Click},

    {Menu, "mnuBuild", "&Build", nullptr, None, nullptr},
    {SubmenuStart, "mnuPUQ3", "Quake 3", nullptr, None, nullptr},
    {Item, "mnuBuildcgameQVM", "Build &cgame QVM", nullptr, None, &frmMain::mnuBuildcgameQVM_Click},
    {Item, "mnuBuildgameQVM", "Build &game QVM", nullptr, None, &frmMain::mnuBuildgameQVM_Click},
    {Item, "mnuBuilduiQVM", "Build &ui QVM", nullptr, None, &frmMain::mnuBuilduiQVM_Click},
    {SubmenuEnd, nullptr, nullptr, nullptr, None, nullptr},
    {SubmenuStart, "mnuPUQ2", "Quake 2", nullptr, None, nullptr},
    {Item, "mnuBuildQ2", "Build gamex86.dll", nullptr, None, &frmMain::mnuBuildQ2_Click},
    {SubmenuEnd, nullptr, nullptr, nullptr, None, nullptr},
    {Separator, "mnubsep2", nullptr, nullptr, None, nullptr},
    {Item, "mnuBuildEXE", "Build &EXE/DLL", nullptr, None, &frmMain::mnuBuildEXE_Click},
    {Separator, "mnuBuildSep0", nullptr, nullptr, None, nullptr},
    {Item, "mnuBuildUpload", "&Publish Mod...", nullptr, None, &frmMain::mnuBuildUpload_Click},

    {Menu, "mnuView", "&View", nullptr, None, nullptr},
    {Item, "mnuViewToolbar", "&Toolbar", nullptr, Checked, &frmMain::mnuViewToolbar_Click},
    {Item, "mnuViewStatusBar", "Status &Bar", nullptr, Checked, &frmMain::mnuViewStatusBar_Click},
    {Item, "mnuViewOutput", "&Output", nullptr, Checked, &frmMain::mnuViewOutput_Click},
    {Separator, "mnuViewBar0", nullptr, nullptr, None, nullptr},
    {Item, "mnuViewRefresh", "&Refresh", nullptr, Disabled, nullptr},
    {Item, "mnuViewOptions", "&Options...", nullptr, Disabled, nullptr},

    {Menu, "mnuTools", "&Tools", nullptr, None, nullptr},
    {Item, "mnuToolsOptions", "&Options...", nullptr, None, &frmMain::mnuToolsOptions_Click},

    {Menu, "mnuWindow", "&Window", nullptr, None, nullptr},
    {Item, "mnuWindowNewWindow", "&New Window", nullptr, None, &frmMain::mnuWindowNewWindow_Click},
    {Separator, "mnuWindowBar0", nullptr, nullptr, None, nullptr},
    {Item, "mnuWindowCascade", "&Cascade", nullptr, None, &frmMain::mnuWindowCascade_Click},
    {Item, "mnuWindowTileHorizontal", "Tile &Horizontal", nullptr, None,
     &frmMain::mnuWindowTileHorizontal_Click},
    {Item, "mnuWindowTileVertical", "Tile &Vertical", nullptr, None,
     &frmMain::mnuWindowTileVertical_Click},
    {Item, "mnuWindowArrangeIcons", "&Arrange Icons", nullptr, None,
     &frmMain::mnuWindowArrangeIcons_Click},

    {Menu, "mnuHelp", "&Help", nullptr, None, nullptr},
    {Item, "mnuHelpContents", "&Contents", nullptr, None, &frmMain::mnuHelpContents_Click},
    {Item, "mnuHelpSearchForHelpOn", "&Search For Help On...", nullptr, None,
     &frmMain::mnuHelpSearchForHelpOn_Click},
    {Separator, "mnuHelpSep2", nullptr, nullptr, None, nullptr},
    {Item, "mnuHelpAbout", "&About ", nullptr, None, &frmMain::mnuHelpAbout_Click},
};

} // namespace

void frmMain::buildMenus() {
    QMenu* top = nullptr;
    QMenu* current = nullptr;
    for (const MenuRow& row : kMenuRows) {
        const QString name = row.name ? QString::fromLatin1(row.name) : QString();
        switch (row.kind) {
        case Menu:
            top = current = menuBar()->addMenu(QString::fromLatin1(row.caption));
            top->setObjectName(name);
            actions.insert(name, top->menuAction());
            break;
        case SubmenuStart:
            current = top->addMenu(QString::fromLatin1(row.caption));
            current->setObjectName(name);
            actions.insert(name, current->menuAction());
            break;
        case SubmenuEnd:
            current = top;
            break;
        case Separator: {
            QAction* bar = current->addSeparator();
            bar->setObjectName(name);
            bar->setVisible(!(row.flags & Hidden));
            actions.insert(name, bar);
            break;
        }
        case Item: {
            QAction* a = current->addAction(QString::fromLatin1(row.caption));
            a->setObjectName(name);
            if (row.shortcut)
                a->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
            a->setEnabled(!(row.flags & Disabled));
            a->setVisible(!(row.flags & Hidden));
            if (row.flags & Checked) {
                a->setCheckable(true);
                a->setChecked(true);
            }
            if (row.handler) {
                connect(a, &QAction::triggered, this, &frmMain::Command_Started);
                connect(a, &QAction::triggered, this, row.handler);
            }
            actions.insert(name, a);
            break;
        }
        }
    }
    windowMenu = findChild<QMenu*>(QStringLiteral("mnuWindow"));
    windowListStart = windowMenu->addSeparator();
    windowListStart->setObjectName(QStringLiteral("mnuWindowListBar"));
    connect(windowMenu, &QMenu::aboutToShow, this, &frmMain::updateWindowMenu);
}
