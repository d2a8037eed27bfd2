#pragma once

#include "codeintel/Rename.h"
#include "codeintel/SymbolPicker.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QWidget;

namespace commands {
class CommandRegistry;
}

namespace workspace {
class Workspace;
}

namespace codeintel {

class CodeIntel;
class CodeIntelHost;
class Completion;
class Diagnostics;
class EditorHooks;
class LocationList;
class Navigation;
class References;
class SymbolsPane;

// Code intelligence as the program offers it: its commands in the registry
// (Go to Definition, Find References, Rename Symbol...) and its panes
// (Symbols, Problems, References), which the main window places.
class CodeIntelCommands : public QObject {
    Q_OBJECT
public:
    CodeIntelCommands(CodeIntelHost& host, commands::CommandRegistry& registry,
                      QObject* parent = nullptr);
    ~CodeIntelCommands() override;

    // The ids of the commands, in the order of their menu.
    static QStringList commandIds();

    CodeIntel& codeIntel() { return *ci; }
    Navigation& navigation() { return *nav; }
    References& references() { return *refs; }
    Diagnostics& diagnostics() { return *problems; }
    Completion& completion() { return *complete; }
    EditorHooks& editorHooks() { return *hooks; }

    QWidget* symbolsPane() const;
    LocationList* problemsPane() const { return problemsList.get(); }
    LocationList* referencesPane() const { return referencesList.get(); }

    void goToSymbolInWorkspace();
    void renameSymbol();
    // The dialogs of the moment, while they are open.
    SymbolPicker* symbolPicker() const { return picker; }
    RenameDialog* renameDialog() const { return rename; }

private:
    void registerCommands(commands::CommandRegistry& registry);

    CodeIntelHost& host;
    std::unique_ptr<CodeIntel> ci;
    std::unique_ptr<LocationList> problemsList, referencesList;
    std::unique_ptr<SymbolsPane> symbols;
    std::unique_ptr<Navigation> nav;
    std::unique_ptr<References> refs;
    std::unique_ptr<Diagnostics> problems;
    std::unique_ptr<Completion> complete;
    std::unique_ptr<EditorHooks> hooks;
    QPointer<SymbolPicker> picker;
    QPointer<RenameDialog> rename;
};

} // namespace codeintel
