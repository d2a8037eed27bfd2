#pragma once

// Ownership: the parts below are made in the order they are declared and
// destroyed in reverse, so each may use those above it for its whole life,
// its destructor included; the main window's controls belong to their Qt
// parents and outlive every part.

#include "commands/CommandRegistry.h"
#include "commands/OptionsPage.h"
#include "settings/BuildSettings.h"
#include "settings/CodeSettings.h"
#include "settings/RunSettings.h"
#include "settings/Settings.h"

#include <memory>

class BuildCommands;
class DocumentCommands;
class FileBrowser;
class FindCommands;
class FindInFilesCommands;
class KeyboardPage;
class OutputList;
class PublishingCommands;
class ReplaceCommands;
class StatusMessage;
class WorkspaceCommands;
class QComboBox;
class QListView;
class QListWidget;
class QMdiArea;
class QStatusBar;
class QTreeWidget;
class SettingsBackend;
class frmMain;

namespace codeintel {
class CodeIntelCommands;
class CodeIntelHost;
class CodeOptionsPage;
} // namespace codeintel
namespace documents {
class EditorViews;
}
namespace modbuild {
class PaneSections;
}
namespace run {
class EngineConsoleLine;
class RunCommands;
class RunOptionsPage;
} // namespace run
namespace workspace {
class FileTreeMenu;
class TreeWidgetView;
} // namespace workspace

// The main window's controls that the parts work on.
struct MainControls {
    QMdiArea& mdi;
    QListView& lstOut;
    QStatusBar& statusBar;
    QComboBox& fndText;
    QTreeWidget& Code1;
    QTreeWidget& List1;
    QComboBox& Drive1;
    QTreeWidget& Dir1;
    QListWidget& File1;
    run::EngineConsoleLine& txtConsole;
};

// The program behind the main window: the settings, the command registry,
// the adapters over the window's controls and the subsystems, each of which
// registers the commands it carries out.
class Program {
public:
    Program(frmMain& window, const MainControls& controls, codeintel::CodeIntelHost& codeHost);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The keys the user gave commands, read and written after the tool
    // settings. A key read is taken from a command that has it only by
    // default, so the user's choice works.
    void readCommandKeys(SettingsBackend& backend);
    void writeCommandKeys(SettingsBackend& backend);

    Settings settings;
    BuildSettings buildSettings;
    RunSettings runSettings;
    CodeSettings codeSettings;
    commands::CommandRegistry registry;
    // The pages of Tools > Options after the tool paths, in tab order.
    commands::OptionsPages optionsPages;
    std::unique_ptr<KeyboardPage> keyboardPage;

    std::unique_ptr<OutputList> outputPane;
    // The output pane as the builds and the server's console share it.
    std::unique_ptr<modbuild::PaneSections> outputSections;
    std::unique_ptr<StatusMessage> statusMessage;
    std::unique_ptr<workspace::TreeWidgetView> fileTreeView;
    std::unique_ptr<workspace::TreeWidgetView> structureTreeView;

    std::unique_ptr<DocumentCommands> documents;
    std::unique_ptr<documents::EditorViews> editorViews;
    std::unique_ptr<FindCommands> find;
    std::unique_ptr<ReplaceCommands> replace;
    std::unique_ptr<WorkspaceCommands> workspace;
    std::unique_ptr<workspace::FileTreeMenu> fileTreeMenu;
    std::unique_ptr<FileBrowser> fileBrowser;
    std::unique_ptr<FindInFilesCommands> findInFiles;
    std::unique_ptr<BuildCommands> builds;
    std::unique_ptr<PublishingCommands> publishing;
    std::unique_ptr<run::RunCommands> run;
    std::unique_ptr<run::RunOptionsPage> runPage;
    std::unique_ptr<codeintel::CodeIntelCommands> codeIntel;
    std::unique_ptr<codeintel::CodeOptionsPage> codePage;
};
