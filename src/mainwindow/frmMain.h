#pragma once

#include "codeintel/CodeIntelHost.h"
#include "documents/DocumentFrame.h"
#include "mainwindow/cSplitDDC.h"
#include "modbuild/SourceOpener.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "workspace/WorkspaceHost.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <memory>

class QAction;
class QComboBox;
class QDockWidget;
class QLabel;
class QListView;
class QListWidget;
class QMdiArea;
class QMenu;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolBar;
class QTreeWidget;
class TabStrip;
class BuildCommands;
class CommandPalette;
class DocumentCommands;
class FileBrowser;
class FindCommands;
class FindInFilesCommands;
class InstanceHost;
class MainMemory;
class PaneEdge;
namespace run {
class EngineConsoleLine;
}
class Program;
class WorkspaceCommands;

namespace codeintel {
class CodeIntelCommands;
}
namespace commands {
class CommandRegistry;
}

// The program's one top-level window: the frame of the document windows with
// the tool band, the left pane, the output pane and the status bar. It places
// the commands the subsystems register in its menus and toolbar, carries out
// only its own (the window, view and help commands), and gives each subsystem
// the few things it needs of the program through the interfaces it declares.
class frmMain : public QMainWindow,
                public documents::DocumentFrame,
                public workspace::WorkspaceHost,
                public modbuild::SourceOpener,
                public codeintel::CodeIntelHost {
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
    QString PendingOpenPath;
    int PendingCaretPos = 0;
    bool statusLineDirty = false;

    // The parts behind the window (Program.h), for what drives and reads them.
    Settings& settings() const;
    BuildSettings& buildSettings() const;
    commands::CommandRegistry& commandRegistry() const;
    DocumentCommands& documents() const;
    FindCommands& find() const;
    FindInFilesCommands& findInFiles() const;
    WorkspaceCommands& workspace() const;
    FileBrowser& fileBrowser() const;
    BuildCommands& builds() const;
    codeintel::CodeIntelCommands& codeIntel() const;
    // An entry the menus show (a command, a separator or a menu), by name.
    QAction* menuAction(const QString& name) const { return placed.value(name); }

    // documents::DocumentFrame
    QMdiArea& documentArea() override { return *mdi; }
    QWidget& dialogParent() override { return *this; }
    // The status line follows the caret; what a command said goes with a move.
    void documentSelectionChanged() override;
    // workspace::WorkspaceHost
    void openLater(const QString& path, int caretPos = 0) override;
    // modbuild::SourceOpener
    void openAtLine(const QString& path, int line) override;
    // codeintel::CodeIntelHost
    documents::DocumentHost& documentHost() override;
    void showCodeStatus(const QString& text) override;
    void showPane(Pane pane) override;
    QDockWidget* codePane(Pane pane) const;

    void NewDocument();
    void OpenDocument(const QString& path);

    // The window's own commands.
    void mnuFileExit_Click();
    void mnuViewToolbar_Click();
    void mnuViewStatusBar_Click();
    void mnuViewOutput_Click();
    void mnuWindowNewWindow_Click();
    void mnuWindowCascade_Click();
    void mnuWindowTileHorizontal_Click();
    void mnuWindowTileVertical_Click();
    void mnuWindowArrangeIcons_Click();
    void mnuHelpContents_Click();
    void mnuHelpSearchForHelpOn_Click();
    void mnuHelpAbout_Click();
    void showCommandPalette();

    // Other events.
    void cToolbar1_ButtonClick(const QString& key);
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
    void registerWindowCommands();
    void buildMenus();
    void buildToolbar();
    void buildLeftPane();
    // The Symbols, Problems and References panes beside the documents, and
    // the View commands that show them.
    void buildCodePanes();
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

    // What the menus show, by name; the commands themselves are the
    // registry's.
    QHash<QString, QAction*> placed;
    QMenu* windowMenu = nullptr;
    QAction* windowListStart = nullptr;

    QWidget* picHolder = nullptr;
    QWidget* cReBar1 = nullptr;
    QToolBar* cToolbar1 = nullptr;
    QComboBox* findBox = nullptr;
    QPushButton* findButton = nullptr;
    QWidget* Picture1 = nullptr;
    TabStrip* tbsOptions = nullptr;
    QWidget* picOptions[3] = {nullptr, nullptr, nullptr};
    QWidget* picVert = nullptr;
    QWidget* Picture3 = nullptr;
    PaneEdge* outputEdge = nullptr;
    QMdiArea* mdi = nullptr;
    QListView* outputList = nullptr;
    // The running server's console, under the output pane.
    run::EngineConsoleLine* consoleLine = nullptr;
    QTreeWidget* fileTree = nullptr;
    QTreeWidget* structureTree = nullptr;
    QComboBox* driveList = nullptr;
    QTreeWidget* folderTree = nullptr;
    QListWidget* fileList = nullptr;
    QStatusBar* statusBarWidget = nullptr;
    QLabel* statusPanels[3] = {nullptr, nullptr, nullptr};
    // The active document's encoding, before the date and time.
    QLabel* encodingPanel = nullptr;
    // "Ln 1105, Col 10" beside the line panel.
    QLabel* caretPanel = nullptr;
    // What code intelligence says: indexing, no answer, clangd missing.
    QLabel* codePanel = nullptr;
    QDockWidget* codePanes[3] = {nullptr, nullptr, nullptr};
    QTimer* Timer1 = nullptr;
    QTimer* clockTimer = nullptr;
    CommandPalette* palette = nullptr;

    cSplitDDC splitter;

    // Last, so it goes first, while the controls it works on are all there.
    std::unique_ptr<Program> program;
    // After the program, which it works on, so it goes before it.
    std::unique_ptr<MainMemory> memory;
};
