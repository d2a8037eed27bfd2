#include "mainwindow/frmMain.h"

#include "codeintel/ClangdSession.h"
#include "codeintel/CodeIntel.h"
#include "codeintel/CodeIntelCommands.h"
#include "commands/CommandTable.h"
#include "documents/DocumentCommands.h"
#include "documents/DocumentPlace.h"
#include "documents/EditorViews.h"
#include "documents/frmDocument.h"
#include "highlight/HighlightColours.h"
#include "mainwindow/CommandPalette.h"
#include "mainwindow/Icons.h"
#include "mainwindow/InstanceHost.h"
#include "mainwindow/MainMemory.h"
#include "mainwindow/MdiArrange.h"
#include "mainwindow/PaneEdge.h"
#include "mainwindow/Program.h"
#include "mainwindow/StatusMessage.h"
#include "mainwindow/frmAbout.h"
#include "modbuild/BuildCommands.h"
#include "platform/CommandPaths.h"
#include "platform/Dialogs.h"
#include "platform/ScreenFit.h"
#include "platform/Twips.h"
#include "platform/Version.h"
#include "platform/WindowActivation.h"
#include "registry/AssociationsAtStart.h"
#include "run/EngineConsoleLine.h"
#include "settings/CodeSettings.h"
#include "settings/EditorSettings.h"
#include "settings/RunSettings.h"
#include "settings/SettingsStore.h"
#include "workspace/FileBrowser.h"
#include "workspace/WorkspaceCommands.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(icons::programIcon());
    buildWindow();
    program = std::make_unique<Program>(*this,
                                        MainControls{*mdi, *outputList, *statusBarWidget, *findBox,
                                                     *fileTree, *structureTree, *driveList,
                                                     *folderTree, *fileList, *consoleLine},
                                        *this);
    registerWindowCommands();
    buildCodePanes();
    buildMenus();
    QVector<QAction*> recentFiles;
    for (const char* slot : {"mnuFileMRU(1)", "mnuFileMRU(2)", "mnuFileMRU(3)"})
        recentFiles << placed.value(QString::fromLatin1(slot));
    memory = std::make_unique<MainMemory>(
        *this, *program, recentFiles, placed.value(QStringLiteral("mnuFileBar5")),
        *findChild<QMenu*>(QStringLiteral("mnuFileRecentWorkspaces")));
    connect(findButton, &QPushButton::clicked, this,
            [this] { program->registry.trigger(QStringLiteral("cmdFind")); });
    // Keys of commands that no menu shows work too.
    for (const QString& id : program->registry.ids())
        addAction(program->registry.action(id));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &frmMain::Timer1_Timer);
    // The line shown is the caret's of the document in front, whichever it is.
    connect(mdi, &QMdiArea::subWindowActivated, this, [this] { statusLineDirty = true; });
    clockTimer = new QTimer(this);
    clockTimer->setInterval(1000);
    connect(clockTimer, &QTimer::timeout, this, &frmMain::updateClock);
}

frmMain::~frmMain() {
    // QWidget's destructor closes the document windows after this part is gone.
    disconnect(mdi, nullptr, this, nullptr);
}

Settings& frmMain::settings() const {
    return program->settings;
}
BuildSettings& frmMain::buildSettings() const {
    return program->buildSettings;
}
commands::CommandRegistry& frmMain::commandRegistry() const {
    return program->registry;
}
DocumentCommands& frmMain::documents() const {
    return *program->documents;
}
FindCommands& frmMain::find() const {
    return *program->find;
}
FindInFilesCommands& frmMain::findInFiles() const {
    return *program->findInFiles;
}
WorkspaceCommands& frmMain::workspace() const {
    return *program->workspace;
}
FileBrowser& frmMain::fileBrowser() const {
    return *program->fileBrowser;
}
BuildCommands& frmMain::builds() const {
    return *program->builds;
}

void frmMain::Form_Load() {
    Settings& settings = program->settings;
    settings.comLCC = settings.objOBJ = settings.useLnk = true;
    registry::AssociationsAtStart::forThisProgram(this)->start();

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
    program->readCommandKeys(*backend);
    readBuildSettings(*backend, program->buildSettings);
    if (program->buildSettings.outputPaneHeight > 0)
        outputEdge->setPaneHeight(
            platform::twipsToPixelsY(program->buildSettings.outputPaneHeight));
    memory->read(*backend);
    program->editorViews->setSettings(readEditorSettings(*backend));
    readRunSettings(*backend, program->runSettings);
    program->codeSettings = readCodeSettings(*backend);
    program->codeIntel->codeIntel().session().useProgram(program->codeSettings.clangdProgram);

    program->fileBrowser->setUp();
    program->workspace->CloseWorkspace();

    if (splashWindow)
        splashWindow->close();
    loaded = true;
    Timer1->start();
    updateClock();
    clockTimer->start();
    if (instance)
        instance->markMainWindow(*this, [this](const QString& command) { ParseCommand(command); });
    // Files named at the start are what the user came for; without any, the
    // last session comes back.
    const bool filesGiven = !platform::PathsFromCommand(ownCommandLine).isEmpty();
    ParseCommand(ownCommandLine);
    if (!filesGiven)
        memory->restoreSession();
}

void frmMain::ParseCommand(const QString& sCommand) {
    if (!isVisible()) {
        show();
        // The placement was fitted without the frame, which is known now.
        platform::fitFrameOnScreens(*this);
    }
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
    memory->takeSession();
    if (!closeChildWindows()) {
        event->ignore();
        return;
    }
    program->builds->stopBuild();
    program->codeIntel->codeIntel().shutdown();
    QueryUnload();
    Form_Unload();
    event->accept();
}

// The changed documents ask first, in window order: a Cancel then stops the
// close before any window that had nothing to ask is gone.
bool frmMain::closeChildWindows() {
    QList<QMdiSubWindow*> windows = mdi->subWindowList();
    std::stable_partition(windows.begin(), windows.end(), [](QMdiSubWindow* window) {
        const auto* document = qobject_cast<frmDocument*>(window);
        return document && document->bDirty;
    });
    for (QMdiSubWindow* child : windows) {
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
    SettingsStore(*backend).writeAll(program->settings, isMinimized() ? nullptr : &placement);
    program->writeCommandKeys(*backend);
    writeBuildSettings(*backend, program->buildSettings);
    memory->write(*backend);
    writeRunSettings(*backend, program->runSettings);
    writeCodeSettings(*backend, program->codeSettings);
}

void frmMain::NewDocument() {
    program->documents->NewDocument();
}

// A caret position handed over with the path applies to this open only.
void frmMain::OpenDocument(const QString& path) {
    const int caretPos = PendingCaretPos;
    PendingCaretPos = 0;
    program->documents->OpenDocument(path, caretPos);
}

void frmMain::documentSelectionChanged() {
    statusLineDirty = true;
    // A jump made while the text was going in lands late; what was said
    // since (a file of the session gone, a search) stays.
    if (!documents::placingAfterLoad())
        program->statusMessage->clear();
}

void frmMain::openLater(const QString& path, int caretPos) {
    PendingCaretPos = caretPos;
    PendingOpenPath = path;
}

void frmMain::openAtLine(const QString& path, int line) {
    program->documents->openAtLine(path, line);
}

void frmMain::Timer1_Timer() {
    if (!PendingOpenPath.isEmpty()) {
        const QString path = PendingOpenPath;
        PendingOpenPath.clear();
        OpenDocument(path);
    }
    int line = 0;
    if (statusLineDirty && program->documents->activeDocumentLine(&line)) {
        statusPanels[0]->setText(QStringLiteral("Line ") + QString::number(line));
        caretPanel->setText(program->documents->activeCaretPlace());
        statusLineDirty = false;
    }
    encodingPanel->setText(program->documents->activeDocumentEncoding());
}

void frmMain::updateClock() {
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    statusPanels[1]->setText(locale.toString(now.date(), QLocale::ShortFormat));
    statusPanels[2]->setText(locale.toString(now.time(), QLocale::ShortFormat));
}

void frmMain::registerWindowCommands() {
    using commands::EnabledWhen;
    commands::CommandRegistry& registry = program->registry;
    const EnabledWhen never = EnabledWhen::disabled();
    commands::addCommands<frmMain>(
        registry, *this,
        {
            {"mnuFileExit", "E&xit", &frmMain::mnuFileExit_Click},
            {"mnuViewRefresh", "&Refresh", nullptr, never},
            {"mnuViewOptions", "&Options...", nullptr, never},
            {"mnuWindowNewWindow", "&New Window", &frmMain::mnuWindowNewWindow_Click},
            {"mnuWindowCascade", "&Cascade", &frmMain::mnuWindowCascade_Click},
            {"mnuWindowTileHorizontal", "Tile &Horizontal",
             &frmMain::mnuWindowTileHorizontal_Click},
            {"mnuWindowTileVertical", "Tile &Vertical", &frmMain::mnuWindowTileVertical_Click},
            {"mnuWindowArrangeIcons", "&Arrange Icons", &frmMain::mnuWindowArrangeIcons_Click},
            {"mnuHelpContents", "&Contents", &frmMain::mnuHelpContents_Click},
            {"mnuHelpSearchForHelpOn", "&Search For Help On...",
             &frmMain::mnuHelpSearchForHelpOn_Click},
            {"mnuHelpAbout", "&About ", &frmMain::mnuHelpAbout_Click},
            {"actCommandPalette", "Command Palette...", &frmMain::showCommandPalette,
             EnabledWhen::always(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
        });
    const struct {
        const char* id;
        const char* caption;
        void (frmMain::*run)();
    } shown[] = {{"mnuViewToolbar", "&Toolbar", &frmMain::mnuViewToolbar_Click},
                 {"mnuViewStatusBar", "Status &Bar", &frmMain::mnuViewStatusBar_Click},
                 {"mnuViewOutput", "&Output", &frmMain::mnuViewOutput_Click}};
    for (const auto& v : shown) {
        commands::Command command;
        command.id = QString::fromLatin1(v.id);
        command.caption = QString::fromLatin1(v.caption);
        command.run = [this, run = v.run] { (this->*run)(); };
        command.checkable = command.checked = true;
        registry.add(std::move(command));
    }
}

void frmMain::mnuFileExit_Click() {
    close();
}

// View
void frmMain::mnuViewToolbar_Click() {
    cToolbar1->setVisible(program->registry.action(QStringLiteral("mnuViewToolbar"))->isChecked());
}

void frmMain::mnuViewStatusBar_Click() {
    statusBarWidget->setVisible(
        program->registry.action(QStringLiteral("mnuViewStatusBar"))->isChecked());
}

void frmMain::mnuViewOutput_Click() {
    const bool shown = program->registry.action(QStringLiteral("mnuViewOutput"))->isChecked();
    Picture3->setVisible(shown);
    consoleLine->setVisible(shown);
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

// Made on first use, so the start does not wait for it.
void frmMain::showCommandPalette() {
    if (!palette)
        palette = new CommandPalette(program->registry, *this);
    palette->open();
}
