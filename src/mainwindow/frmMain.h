#pragma once

#include "documents/DocumentFrame.h"
#include "mainwindow/cSplitDDC.h"
#include "modbuild/SourceOpener.h"
#include "settings/Settings.h"
#include "workspace/WorkspaceHost.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <memory>

class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolBar;
class QTreeWidget;
class TabStrip;
class DocumentCommands;
class FileBrowser;
class FindCommands;
class FindInFilesCommands;
class WorkspaceCommands;
class BuildCommands;
class PublishingCommands;

class InstanceHost;
class OutputList;

namespace workspace {
class TreeWidgetView;
}

// The program's one top-level window: the frame of the document windows with
// the tool band, the left pane, the output pane and the status bar. It routes
// every command to the subsystem that carries it out, and gives each the few
// things it needs of the program through the interfaces it declares.
class frmMain : public QMainWindow,
                public documents::DocumentFrame,
                public workspace::WorkspaceHost,
                public modbuild::SourceOpener {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The splash to unload at the end of the load and the program's own
    // command line; both before Form_Load.
    void setSplash(QWidget* splash) { splashWindow = splash; }
    void setOwnCommandLine(const QString& commandLine) { ownCommandLine = commandLine; }
    // The single instance the window marks itself in; without one, later
    // starts do not find it.
    void setInstanceHost(InstanceHost* host) { instance = host; }

    // The load sequence; ends by making the window visible (ParseCommand).
    void Form_Load();
    void ParseCommand(const QString& sCommand);

    // Program-wide state.
    Settings settings;
    QString PendingOpenPath;
    int PendingCaretPos = 0;
    bool statusLineDirty = false;

    // Controls other subsystems reach.
    QMdiArea* mdiArea() const { return mdi; }
    QListWidget* lstOut() const { return outputList; }
    QComboBox* fndText() const { return findBox; }
    QTreeWidget* Code1() const { return fileTree; }
    QTreeWidget* List1() const { return structureTree; }
    QComboBox* Drive1() const { return driveList; }
    QTreeWidget* Dir1() const { return folderTree; }
    QListWidget* File1() const { return fileList; }
    QStatusBar* sbStatusBar() const { return statusBarWidget; }
    QAction* menuAction(const QString& name) const { return actions.value(name); }

    DocumentCommands& documents() const { return *documentCommands; }
    FindCommands& find() const { return *findCommands; }
    FindInFilesCommands& findInFiles() const { return *findInFilesCommands; }
    WorkspaceCommands& workspace() const { return *workspaceCommands; }
    FileBrowser& fileBrowser() const { return *browser; }
    BuildCommands& builds() const { return *buildCommands; }

    // documents::DocumentFrame
    QMdiArea& documentArea() override { return *mdi; }
    QWidget& dialogParent() override { return *this; }
    void documentSelectionChanged() override { statusLineDirty = true; }
    // workspace::WorkspaceHost
    void openLater(const QString& path, int caretPos = 0) override;
    // modbuild::SourceOpener
    void openAtLine(const QString& path, int line) override;

    void NewDocument();
    void OpenDocument(const QString& path);

    // Menu handlers.
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileClose_Click();
    void mnuFileNW_Click();
    void mnuFileOW_Click();
    void mnuFileCW_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFileProperties_Click();
    void mnuFileInsert_Click();
    void mnuFilePageSetup_Click();
    void mnuFilePrint_Click();
    void mnuFileExit_Click();
    void mnuEditUndo_Click();
    void mnuEditRedo_Click();
    void mnuEditCut_Click();
    void mnuEditCopy_Click();
    void mnuEditPaste_Click();
    void mnuEditFindnF_Click();
    void mnuEditFA_Click();
    void mnuBuildcgameQVM_Click();
    void mnuBuildgameQVM_Click();
    void mnuBuilduiQVM_Click();
    void mnuBuildQ2_Click();
    void mnuBuildEXE_Click();
    void mnuBuildUpload_Click();
    void mnuViewToolbar_Click();
    void mnuViewStatusBar_Click();
    void mnuViewOutput_Click();
    void mnuToolsOptions_Click();
    void mnuWindowNewWindow_Click();
    void mnuWindowCascade_Click();
    void mnuWindowTileHorizontal_Click();
    void mnuWindowTileVertical_Click();
    void mnuWindowArrangeIcons_Click();
    void mnuHelpContents_Click();
    void mnuHelpSearchForHelpOn_Click();
    void mnuHelpAbout_Click();

    // Other events.
    void cToolbar1_ButtonClick(const QString& key);
    void cmdFind_Click();
    void tbsOptions_Click();
    void Timer1_Timer();
    void Picture1_Resize();
    void Picture3_Resize();
    void picHolder_Resize();

    // The splitter's host events.
    void picVert_MouseDown(const QPoint& globalPos);
    void Form_MouseMove(const QPoint& globalPos);
    void Form_MouseUp(const QPoint& globalPos);

    // The window's client rectangle in screen pixels, as the splitter's limit.
    QRect splitterLimit() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildMenus();
    void buildShortcuts();
    bool findBoxKey(QKeyEvent* key);
    void buildToolbar();
    void buildLeftPane();
    // The stop command, the keys that go through the tools' messages, and
    // the Build commands' state while a build runs.
    void buildBuildCommands();
    void Build_Running(bool running);
    // A menu or toolbar command: the last build's result leaves the status bar.
    void Command_Started();
    void updateWindowMenu();
    void updateClock();
    bool closeChildWindows();
    void QueryUnload();
    void Form_Unload();
    void applyPlacement(const Placement& placement);
    Placement currentPlacement() const;

    QString ownCommandLine;
    InstanceHost* instance = nullptr;
    QPointer<QWidget> splashWindow;
    bool loaded = false;

    QHash<QString, QAction*> actions;
    QMenu* windowMenu = nullptr;
    QAction* windowListStart = nullptr;

    QWidget* picHolder = nullptr;
    QWidget* cReBar1 = nullptr;
    QToolBar* cToolbar1 = nullptr;
    QAction* stopAction = nullptr;
    QComboBox* findBox = nullptr;
    QPushButton* findButton = nullptr;
    QWidget* Picture1 = nullptr;
    TabStrip* tbsOptions = nullptr;
    QWidget* picOptions[3] = {nullptr, nullptr, nullptr};
    QWidget* picVert = nullptr;
    QWidget* Picture3 = nullptr;
    QMdiArea* mdi = nullptr;
    QListWidget* outputList = nullptr;
    QTreeWidget* fileTree = nullptr;
    QTreeWidget* structureTree = nullptr;
    QComboBox* driveList = nullptr;
    QTreeWidget* folderTree = nullptr;
    QListWidget* fileList = nullptr;
    QStatusBar* statusBarWidget = nullptr;
    QLabel* statusPanels[3] = {nullptr, nullptr, nullptr};
    // The active document's encoding, before the date and time.
    QLabel* encodingPanel = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* clockTimer = nullptr;

    cSplitDDC splitter;

    std::unique_ptr<OutputList> outputPane;
    std::unique_ptr<workspace::TreeWidgetView> fileTreeView;
    std::unique_ptr<workspace::TreeWidgetView> structureTreeView;

    DocumentCommands* documentCommands = nullptr;
    FindCommands* findCommands = nullptr;
    FindInFilesCommands* findInFilesCommands = nullptr;
    WorkspaceCommands* workspaceCommands = nullptr;
    FileBrowser* browser = nullptr;
    BuildCommands* buildCommands = nullptr;
    PublishingCommands* publishingCommands = nullptr;
};
