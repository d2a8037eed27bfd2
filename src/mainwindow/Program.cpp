/*
 * Builds the program's parts, wires them together, and loads and stores the command shortcuts. The
 * constructor's initializers hand parts the earlier ones they need; its body then makes the links
 * to parts created later, registers commands, adds the options pages and connects signals. The two
 * key methods walk the ids the registry holds when they are called, so a command registered after
 * readCommandKeys misses its saved key.
 */
#include "mainwindow/Program.h"

#include "codeintel/CodeIntel.h"
#include "codeintel/CodeIntelCommands.h"
#include "codeintel/CodeOptionsPage.h"
#include "documents/DocumentCommands.h"
#include "documents/EditorViews.h"
#include "documents/frmDocument.h"
#include "mainwindow/Icons.h"
#include "mainwindow/KeyUses.h"
#include "mainwindow/KeyboardPage.h"
#include "mainwindow/OutputList.h"
#include "mainwindow/StatusMessage.h"
#include "mainwindow/frmMain.h"
#include "modbuild/BuildCommands.h"
#include "modbuild/PaneSections.h"
#include "publishing/PublishingCommands.h"
#include "run/EngineConsoleLine.h"
#include "run/RunCommands.h"
#include "run/RunOptionsPage.h"
#include "search/FindCommands.h"
#include "search/FindInFilesCommands.h"
#include "search/ReplaceCommands.h"
#include "settings/CommandKeyStore.h"
#include "settings/SettingsStore.h"
#include "workspace/FileBrowser.h"
#include "workspace/FileTreeMenu.h"
#include "workspace/TreeWidgetView.h"
#include "workspace/WorkspaceCommands.h"

#include <QListWidget>
#include <QMenuBar>
#include <QStatusBar>
#include <QTreeWidget>

// Members are initialized in the order the header declares them, whatever the order written here,
// so a new part has to be declared below those it uses. The lambdas passed to a part reach only
// members declared above it, and so would work even if called from that part's constructor.
Program::Program(frmMain& window, const MainControls& c, codeintel::CodeIntelHost& codeHost)
    : keyboardPage(std::make_unique<KeyboardPage>(
          registry, [this] { writeCommandKeys(*makeUserSettingsBackend()); },
          [&window](const QKeySequence& keys) {
              return keyTakenBeforeCommands(*window.menuBar(), keys);
          })),
      outputPane(std::make_unique<OutputList>(c.lstOut, c.statusBar)),
      outputSections(std::make_unique<modbuild::PaneSections>(*outputPane)),
      statusMessage(std::make_unique<StatusMessage>(c.statusBar)),
      fileTreeView(std::make_unique<workspace::TreeWidgetView>(c.Code1, icons::treeImage)),
      structureTreeView(std::make_unique<workspace::TreeWidgetView>(c.List1, icons::treeImage)),
      documents(std::make_unique<DocumentCommands>(window)),
      editorViews(std::make_unique<documents::EditorViews>(*documents)),
      find(std::make_unique<FindCommands>(c.fndText, *documents, *statusMessage)),
      replace(std::make_unique<ReplaceCommands>(window, *documents, *statusMessage)),
      workspace(std::make_unique<WorkspaceCommands>(window, *fileTreeView, *structureTreeView)),
      fileTreeMenu(std::make_unique<workspace::FileTreeMenu>(c.Code1, *workspace)),
      fileBrowser(std::make_unique<FileBrowser>(window, c.Drive1, c.Dir1, c.File1)),
      findInFiles(
          std::make_unique<FindInFilesCommands>(c.mdi, window, workspace->model(), *documents)),
      builds(std::make_unique<BuildCommands>(window, settings, buildSettings, workspace->model(),
                                             *outputSections, window)),
      publishing(std::make_unique<PublishingCommands>(window, settings, optionsPages)),
      run(std::make_unique<run::RunCommands>(
          window, runSettings, workspace->model(), *outputSections,
          [this](const QVector<modbuild::Q3Module>& modules, std::function<void(bool)> done) {
              builds->buildModules(modules, std::move(done));
          },
          [this] { builds->stopBuild(); })),
      runPage(std::make_unique<run::RunOptionsPage>(
          runSettings, [this] { return workspace->model().WrkspcPath(); })),
      codeIntel(std::make_unique<codeintel::CodeIntelCommands>(codeHost, registry)),
      codePage(std::make_unique<codeintel::CodeOptionsPage>(codeSettings,
                                                            codeIntel->codeIntel().session())) {
    // publishing is made before run, so it gets the packaging call here and not in its
    // constructor. The lambda copies run's result into the outcome type that publishing expects.
    publishing->setPackageMod([this] {
        const ::run::PackageResult result = run->packageMod();
        return publishing::PackageOutcome{result.written, result.message};
    });
    // Another link to a later part: builds was made before run existed.
    builds->setOtherOutput(&run->paneMessages());
    run::EngineConsoleLine* console = &c.txtConsole;
    // Entered commands go to run, and its runningChanged signal in turn enables or disables the
    // console.
    QObject::connect(console, &run::EngineConsoleLine::commandEntered, run.get(),
                     &run::RunCommands::sendCommand);
    QObject::connect(run.get(), &run::RunCommands::runningChanged, console, &QWidget::setEnabled);
    QObject::connect(builds.get(), &BuildCommands::buildingChanged, run.get(),
                     &run::RunCommands::buildingChanged);
    // Looked up at each call, so the answer follows the active document; with none active the path
    // is empty.
    builds->setActiveDocumentPath([this] {
        const frmDocument* document = documents->activeDocument();
        return document ? document->diskPath() : QString();
    });
    documents->registerCommands(registry);
    editorViews->registerCommands(registry);
    // A document created before this connection would not be attached by it.
    QObject::connect(documents.get(), &DocumentCommands::documentCreated, editorViews.get(),
                     &documents::EditorViews::attach);
    workspace->registerCommands(registry);
    find->registerCommands(registry);
    replace->registerCommands(registry);
    findInFiles->registerCommands(registry);
    builds->registerCommands(registry);
    publishing->registerCommands(registry);
    run->registerCommands(registry);

    // The order of these calls sets the order of the tabs. publishing received optionsPages in its
    // constructor, so a page added there would come before these.
    optionsPages.add(editorViews->optionsPage());
    optionsPages.add(*runPage);
    optionsPages.add(*codePage);
    optionsPages.add(*keyboardPage);

    WorkspaceCommands* ws = workspace.get();
    codeintel::CodeIntel* code = &codeIntel->codeIntel();
    // The model is fetched anew at each signal. As the context object, code ends the connection
    // when it is destroyed.
    QObject::connect(ws, &WorkspaceCommands::modelChanged, code,
                     [ws, code] { code->workspaceChanged(ws->model()); });
    QObject::connect(&c.Code1, &QTreeWidget::itemDoubleClicked, ws,
                     &WorkspaceCommands::Code1_DblClick);
    QObject::connect(&c.List1, &QTreeWidget::itemDoubleClicked, ws,
                     &WorkspaceCommands::List1_DblClick);
    QObject::connect(outputPane.get(), &OutputList::lineActivated, builds.get(),
                     &BuildCommands::lstOut_DblClick);
    // What a command said goes when the next one starts.
    StatusMessage* message = statusMessage.get();
    QObject::connect(&registry, &commands::CommandRegistry::commandStarted, &c.statusBar,
                     [message] { message->clear(); });
}

// Defined here because the header only forward-declares the parts, and unique_ptr needs their
// complete types to delete them.
Program::~Program() = default;

// Works in two passes: the first applies the stored keys, the second clears clashes. The list of
// chosen ids must be complete before the second, or a command could lose a key the user gave it.
void Program::readCommandKeys(SettingsBackend& backend) {
    CommandKeyStore store(backend);
    QStringList chosen;
    for (const QString& id : registry.ids()) {
        // Without a stored value the command keeps the shortcut it has now; it is not set back to
        // a default.
        if (const std::optional<QKeySequence> keys = store.read(id)) {
            registry.setShortcut(id, *keys);
            chosen << id;
        }
    }
    // If the user gave one command Ctrl+B and another has it only by default, the other is left
    // without a key. Where the user chose it for both, both keep it.
    for (const QString& id : chosen)
        for (const QString& other : registry.commandsUsing(registry.shortcut(id), id))
            if (!chosen.contains(other))
                registry.setShortcut(other, QKeySequence());
}

// Hands the store the shortcut in force and the one in the command's own record, for each
// registered id, changed or not. A command that lost its key to a clash is passed with an empty
// shortcut.
void Program::writeCommandKeys(SettingsBackend& backend) {
    CommandKeyStore store(backend);
    for (const QString& id : registry.ids())
        store.write(id, registry.shortcut(id), registry.command(id)->shortcut);
}
