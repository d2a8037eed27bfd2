#include "mainwindow/frmMain.h"

#include "documents/DocumentCommands.h"
#include "highlight/HighlightColours.h"
#include "mainwindow/Icons.h"
#include "mainwindow/InstanceHost.h"
#include "mainwindow/MdiArrange.h"
#include "mainwindow/OutputList.h"
#include "mainwindow/TabStrip.h"
#include "mainwindow/frmAbout.h"
#include "modbuild/BuildCommands.h"
#include "platform/CommandPaths.h"
#include "platform/Dialogs.h"
#include "platform/ScreenFit.h"
#include "platform/Twips.h"
#include "platform/Version.h"
#include "platform/WindowActivation.h"
#include "publishing/PublishingCommands.h"
#include "registry/FileAssociations.h"
#include "search/FindCommands.h"
#include "search/FindInFilesCommands.h"
#include "settings/SettingsStore.h"
#include "workspace/FileBrowser.h"
#include "workspace/FileTreeMenu.h"
#include "workspace/TreeWidgetView.h"
#include "workspace/WorkspaceCommands.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(icons::programIcon());
    buildWindow();
    buildMenus();

    outputPane = std::make_unique<OutputList>(*outputList, *statusBarWidget);
    fileTreeView = std::make_unique<workspace::TreeWidgetView>(*fileTree, icons::treeImage);
    structureTreeView =
        std::make_unique<workspace::TreeWidgetView>(*structureTree, icons::treeImage);

    documentCommands = new DocumentCommands(*this, this);
    findCommands = new FindCommands(*findBox, *documentCommands, this);
    workspaceCommands = new WorkspaceCommands(*this, *fileTreeView, *structureTreeView, this);
    browser = new FileBrowser(*this, *driveList, *folderTree, *fileList, this);
    findInFilesCommands = new FindInFilesCommands(*mdi, *this, workspaceCommands->model(), this);
    buildCommands =
        new BuildCommands(*this, settings, workspaceCommands->model(), *outputPane, *this, this);
    publishingCommands = new PublishingCommands(*this, settings);
    connect(fileTree, &QTreeWidget::itemDoubleClicked, workspaceCommands,
            &WorkspaceCommands::Code1_DblClick);
    new workspace::FileTreeMenu(*fileTree, *workspaceCommands);
    connect(structureTree, &QTreeWidget::itemDoubleClicked, workspaceCommands,
            &WorkspaceCommands::List1_DblClick);
    buildShortcuts();

    buildBuildCommands();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &frmMain::Timer1_Timer);
    clockTimer = new QTimer(this);
    clockTimer->setInterval(1000);
    connect(clockTimer, &QTimer::timeout, this, &frmMain::updateClock);
}

frmMain::~frmMain() = default;

void frmMain::Form_Load() {
    settings.comLCC = settings.objOBJ = settings.useLnk = true;
    registry::RegisterFileAssociations();

    splitter.setSplitObject(picVert);
    splitter.setOrientation(cSplitDDC::Vertical);
    splitter.setBorder(1, 32);
    splitter.setBorder(3, 32);
    splitter.setBorder(4, statusBarWidget->sizeHint().height());
    highlight::programHighlightColours() = highlight::standardHighlightColours();

    setWindowTitle(version::caption());
    buildToolbar();
    PendingOpenPath.clear();

    auto backend = makeUserSettingsBackend();
    SettingsStore(*backend).readAll(settings, [this](const Placement& p) { applyPlacement(p); });

    browser->setUp();
    workspaceCommands->CloseWorkspace();

    if (splashWindow)
        splashWindow->close();
    loaded = true;
    Timer1->start();
    updateClock();
    clockTimer->start();
    if (instance)
        instance->markMainWindow(*this, [this](const QString& command) { ParseCommand(command); });
    ParseCommand(ownCommandLine);
}

void frmMain::ParseCommand(const QString& sCommand) {
    if (!isVisible())
        show();
    platform::restoreAndActivate(this);
    for (const QString& path : platform::PathsFromCommand(sCommand))
        OpenDocument(path);
}

void frmMain::applyPlacement(const Placement& p) {
    const double tx = platform::twipsPerPixelX(), ty = platform::twipsPerPixelY();
    const QRectF wanted(p.left / tx, p.top / ty, p.width / tx, p.height / ty);
    setGeometry(platform::fitOnScreens(wanted, platform::availableScreenAreas()));
}

Placement frmMain::currentPlacement() const {
    const QRect g = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    Placement p;
    p.left = platform::pixelsToTwipsX(g.x());
    p.top = platform::pixelsToTwipsY(g.y());
    p.width = platform::pixelsToTwipsX(g.width());
    p.height = platform::pixelsToTwipsY(g.height());
    return p;
}

// Closing: every child window runs its close prompt first; one that stays
// open stops the whole close, before anything is released or written.
void frmMain::closeEvent(QCloseEvent* event) {
    if (!closeChildWindows()) {
        event->ignore();
        return;
    }
    buildCommands->stopBuild();
    QueryUnload();
    Form_Unload();
    event->accept();
}

bool frmMain::closeChildWindows() {
    for (QMdiSubWindow* child : mdi->subWindowList()) {
        if (!child->close())
            return false;
    }
    return true;
}

void frmMain::QueryUnload() {
    Timer1->stop();
    clockTimer->stop();
    if (instance)
        instance->releaseInstance();
}

void frmMain::Form_Unload() {
    if (!loaded)
        return;
    const Placement placement = currentPlacement();
    auto backend = makeUserSettingsBackend();
    SettingsStore(*backend).writeAll(settings, isMinimized() ? nullptr : &placement);
}

void frmMain::NewDocument() {
    documentCommands->NewDocument();
}

// A caret position handed over with the path applies to this open only.
void frmMain::OpenDocument(const QString& path) {
    const int caretPos = PendingCaretPos;
    PendingCaretPos = 0;
    documentCommands->OpenDocument(path, caretPos);
}

void frmMain::openLater(const QString& path, int caretPos) {
    PendingCaretPos = caretPos;
    PendingOpenPath = path;
}

void frmMain::openAtLine(const QString& path, int line) {
    documentCommands->openAtLine(path, line);
}

void frmMain::buildBuildCommands() {
    stopAction = new QAction(icons::toolbarImage(15), QStringLiteral("Stop"), this);
    stopAction->setObjectName(QStringLiteral("tbStop"));
    stopAction->setData(QStringLiteral("Stop"));
    stopAction->setToolTip(QStringLiteral("Stop the build (Ctrl+Break)"));
    stopAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Pause));
    stopAction->setEnabled(false);
    addAction(stopAction);
    connect(stopAction, &QAction::triggered, buildCommands, &BuildCommands::stopBuild);
    const struct {
        const char* name;
        QKeySequence key;
        void (BuildCommands::*handler)();
    } keys[] = {{"actNextMessage", QKeySequence(Qt::Key_F4), &BuildCommands::nextMessage},
                {"actPreviousMessage", QKeySequence(Qt::SHIFT | Qt::Key_F4),
                 &BuildCommands::previousMessage}};
    for (const auto& k : keys) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(k.name));
        a->setShortcut(k.key);
        addAction(a);
        connect(a, &QAction::triggered, buildCommands, k.handler);
    }
    connect(outputList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        buildCommands->lstOut_DblClick(outputList->row(item));
    });
    connect(buildCommands, &BuildCommands::buildingChanged, this, &frmMain::Build_Running);
}

void frmMain::Build_Running(bool running) {
    for (const char* name : {"mnuBuildcgameQVM", "mnuBuildgameQVM", "mnuBuilduiQVM", "mnuBuildEXE"})
        actions.value(QString::fromLatin1(name))->setEnabled(!running);
    stopAction->setEnabled(running);
}

void frmMain::Command_Started() {
    outputPane->showBuildResult(QString(), false);
}

void frmMain::Timer1_Timer() {
    if (!PendingOpenPath.isEmpty()) {
        const QString path = PendingOpenPath;
        PendingOpenPath.clear();
        OpenDocument(path);
    }
    int line = 0;
    if (statusLineDirty && documentCommands->activeDocumentLine(&line)) {
        statusPanels[0]->setText(QStringLiteral("Line ") + QString::number(line));
        statusLineDirty = false;
    }
    encodingPanel->setText(documentCommands->activeDocumentEncoding());
}

void frmMain::updateClock() {
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    statusPanels[1]->setText(locale.toString(now.date(), QLocale::ShortFormat));
    statusPanels[2]->setText(locale.toString(now.time(), QLocale::ShortFormat));
}

void frmMain::cToolbar1_ButtonClick(const QString& key) {
    if (key == QLatin1String("New"))
        NewDocument();
    else if (key == QLatin1String("Open"))
        mnuFileOpen_Click();
    else if (key == QLatin1String("Save"))
        mnuFileSave_Click();
    else if (key == QLatin1String("Cut"))
        mnuEditCut_Click();
    else if (key == QLatin1String("Copy"))
        mnuEditCopy_Click();
    else if (key == QLatin1String("Paste"))
        mnuEditPaste_Click();
    else if (key == QLatin1String("Print"))
        mnuFilePrint_Click();
    else if (key == QLatin1String("Find"))
        cmdFind_Click();
    else if (key == QLatin1String("Properties"))
        mnuFileProperties_Click();
}

void frmMain::cmdFind_Click() {
    findCommands->cmdFind_Click();
}

// File
void frmMain::mnuFileNew_Click() {
    NewDocument();
}
void frmMain::mnuFileOpen_Click() {
    documentCommands->mnuFileOpen_Click();
}
void frmMain::mnuFileClose_Click() {
    documentCommands->mnuFileClose_Click();
}
void frmMain::mnuFileNW_Click() {
    workspaceCommands->mnuFileNW_Click();
}
void frmMain::mnuFileOW_Click() {
    workspaceCommands->mnuFileOW_Click();
}
void frmMain::mnuFileCW_Click() {
    workspaceCommands->mnuFileCW_Click();
}
void frmMain::mnuFileSave_Click() {
    documentCommands->mnuFileSave_Click();
}
void frmMain::mnuFileSaveAs_Click() {
    documentCommands->mnuFileSaveAs_Click();
}
void frmMain::mnuFileProperties_Click() {
    buildCommands->mnuFileProperties_Click();
}
void frmMain::mnuFileInsert_Click() {
    workspaceCommands->mnuFileInsert_Click();
}
void frmMain::mnuFilePageSetup_Click() {
    documentCommands->mnuFilePageSetup_Click();
}
void frmMain::mnuFilePrint_Click() {
    documentCommands->mnuFilePrint_Click();
}
void frmMain::mnuFileExit_Click() {
    close();
}

// Edit
void frmMain::mnuEditUndo_Click() {
    documentCommands->mnuEditUndo_Click();
}
void frmMain::mnuEditRedo_Click() {
    documentCommands->mnuEditRedo_Click();
}
void frmMain::mnuEditCut_Click() {
    documentCommands->mnuEditCut_Click();
}
void frmMain::mnuEditCopy_Click() {
    documentCommands->mnuEditCopy_Click();
}
void frmMain::mnuEditPaste_Click() {
    documentCommands->mnuEditPaste_Click();
}
void frmMain::mnuEditFindnF_Click() {
    findInFilesCommands->mnuEditFindnF_Click();
}
void frmMain::mnuEditFA_Click() {
    findCommands->mnuEditFA_Click();
}

// Build
void frmMain::mnuBuildcgameQVM_Click() {
    buildCommands->mnuBuildcgameQVM_Click();
}
void frmMain::mnuBuildgameQVM_Click() {
    buildCommands->mnuBuildgameQVM_Click();
}
void frmMain::mnuBuilduiQVM_Click() {
    buildCommands->mnuBuilduiQVM_Click();
}
void frmMain::mnuBuildQ2_Click() {
    buildCommands->mnuBuildQ2_Click();
}
void frmMain::mnuBuildEXE_Click() {
    buildCommands->mnuBuildEXE_Click();
}
void frmMain::mnuBuildUpload_Click() {
    publishingCommands->mnuBuildUpload_Click();
}

// View
void frmMain::mnuViewToolbar_Click() {
    QAction* a = actions.value(QStringLiteral("mnuViewToolbar"));
    cToolbar1->setVisible(a->isChecked());
}

void frmMain::mnuViewStatusBar_Click() {
    QAction* a = actions.value(QStringLiteral("mnuViewStatusBar"));
    statusBarWidget->setVisible(a->isChecked());
}

void frmMain::mnuViewOutput_Click() {
    QAction* a = actions.value(QStringLiteral("mnuViewOutput"));
    Picture3->setVisible(a->isChecked());
}

// Tools
void frmMain::mnuToolsOptions_Click() {
    publishingCommands->mnuToolsOptions_Click();
}

// Window
void frmMain::mnuWindowNewWindow_Click() {
    NewDocument();
}

namespace {
QList<QMdiSubWindow*> restoredWindows(QMdiArea* area) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : area->subWindowList())
        if (w->isVisible() && !w->isMinimized())
            windows << w;
    return windows;
}

void place(const QList<QMdiSubWindow*>& windows, const QVector<QRect>& rects) {
    for (int i = 0; i < windows.size() && i < rects.size(); ++i) {
        windows[i]->showNormal();
        windows[i]->setGeometry(rects[i]);
    }
}
} // namespace

// Qt's own cascade shrinks windows that have no natural size to title bars.
void frmMain::mnuWindowCascade_Click() {
    const QList<QMdiSubWindow*> windows = restoredWindows(mdi);
    const int step = mdi->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
    QMdiSubWindow* active = mdi->activeSubWindow();
    place(windows, mdi_arrange::cascade(mdi->viewport()->size(), windows.size(), step));
    for (QMdiSubWindow* w : windows)
        w->raise();
    if (active)
        mdi->setActiveSubWindow(active);
}

void frmMain::mnuWindowTileHorizontal_Click() {
    const QList<QMdiSubWindow*> windows = restoredWindows(mdi);
    place(windows, mdi_arrange::tileHorizontal(mdi->viewport()->size(), windows.size()));
}

void frmMain::mnuWindowTileVertical_Click() {
    const QList<QMdiSubWindow*> windows = restoredWindows(mdi);
    place(windows, mdi_arrange::tileVertical(mdi->viewport()->size(), windows.size()));
}

void frmMain::mnuWindowArrangeIcons_Click() {
    QList<QMdiSubWindow*> minimized;
    for (QMdiSubWindow* w : mdi->subWindowList())
        if (w->isMinimized())
            minimized << w;
    if (minimized.isEmpty())
        return;
    const QSize iconSize = minimized.first()->size();
    const QVector<QRect> rects =
        mdi_arrange::lineUpIcons(mdi->viewport()->size(), iconSize, minimized.size());
    for (int i = 0; i < minimized.size(); ++i)
        minimized[i]->move(rects[i].topLeft());
}

void frmMain::updateWindowMenu() {
    const QList<QAction*> all = windowMenu->actions();
    const int start = all.indexOf(windowListStart);
    for (int i = start + 1; i < all.size(); ++i) {
        windowMenu->removeAction(all[i]);
        delete all[i];
    }
    const QList<QMdiSubWindow*> windows = mdi->subWindowList();
    windowListStart->setVisible(!windows.isEmpty());
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* w = windows[i];
        QAction* entry =
            windowMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(w->windowTitle()));
        entry->setObjectName(QStringLiteral("mnuWindowList%1").arg(i + 1));
        entry->setCheckable(true);
        entry->setChecked(w == mdi->activeSubWindow());
        connect(entry, &QAction::triggered, this, [this, w]() { mdi->setActiveSubWindow(w); });
    }
}

// Help
namespace {
// There is no help file to show.
void showNoHelpMessage(QWidget* main) {
    platform::dialogs().messageBox(
        main,
        QStringLiteral(
            "Unable to display Help Contents. There is no Help associated with this project."),
        platform::MsgButtons::OK, platform::MsgIcon::Information, main->windowTitle());
}
} // namespace

void frmMain::mnuHelpContents_Click() {
    showNoHelpMessage(this);
}
void frmMain::mnuHelpSearchForHelpOn_Click() {
    showNoHelpMessage(this);
}

void frmMain::mnuHelpAbout_Click() {
    frmAbout about(this);
    about.exec();
}
