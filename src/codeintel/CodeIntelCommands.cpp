/*
 * Builds the code intelligence features around one shared CodeIntel and offers them as commands
 * and panes. The commands registered here hold plain pointers to this object and its members, so
 * they may run only while it lives. The symbol picker is made on first use and kept, while the
 * rename dialog is made anew for each rename, since it is tied to one document and position. Both
 * are children of the host's dialog parent.
 */
#include "codeintel/CodeIntelCommands.h"

#include "codeintel/CodeIntel.h"
#include "codeintel/CodeIntelHost.h"
#include "codeintel/Completion.h"
#include "codeintel/Diagnostics.h"
#include "codeintel/EditorHooks.h"
#include "codeintel/LocationList.h"
#include "codeintel/Navigation.h"
#include "codeintel/References.h"
#include "codeintel/Rename.h"
#include "codeintel/SymbolPicker.h"
#include "codeintel/SymbolsPane.h"
#include "commands/CommandRegistry.h"

#include <QLineEdit>

namespace codeintel {

namespace {

using commands::EnabledWhen;
using commands::Situation;

} // namespace

// The members are built in the order the header declares them, and later ones take references to
// earlier ones: all features need ci, refs and problems need their lists, hooks needs nav and
// problems. Changing the order of the declarations can break this.
CodeIntelCommands::CodeIntelCommands(CodeIntelHost& host, commands::CommandRegistry& registry,
                                     QObject* parent)
    : QObject(parent), host(host), ci(std::make_unique<CodeIntel>(host)),
      problemsList(std::make_unique<LocationList>(QStringLiteral("lstProblems"))),
      referencesList(std::make_unique<LocationList>(QStringLiteral("lstReferences"))),
      symbols(std::make_unique<SymbolsPane>(*ci)), nav(std::make_unique<Navigation>(*ci)),
      refs(std::make_unique<References>(*ci, *referencesList)),
      problems(std::make_unique<Diagnostics>(*ci, *problemsList)),
      complete(std::make_unique<Completion>(*ci)),
      hooks(std::make_unique<EditorHooks>(*ci, *nav, *problems)) {
    // Going through jumpTo() means that a place chosen in either list can be left again with Back.
    for (LocationList* list : {problemsList.get(), referencesList.get()})
        connect(list, &LocationList::locationActivated, ci.get(), &CodeIntel::jumpTo);
    // Comes last, because it takes the pointers out of ci and nav.
    registerCommands(registry);
}

// The dialogs belong to a parent that may outlive this object, yet they refer to ci, so they are
// deleted before the members go. If the parent has deleted them already, the QPointers are null
// and delete does nothing.
CodeIntelCommands::~CodeIntelCommands() {
    delete picker;
    delete rename;
}

QWidget* CodeIntelCommands::symbolsPane() const {
    return symbols.get();
}

void CodeIntelCommands::registerCommands(commands::CommandRegistry& registry) {
    CodeIntel* c = ci.get();
    Navigation* n = nav.get();
    // needsDocument is false where a command makes sense with no document active: Back and
    // Forward, the workspace symbols and the problems can lead to a file by themselves.
    const struct {
        const char* id;
        const char* caption;
        QKeySequence keys;
        bool needsDocument;
        std::function<void()> run;
    } rows[] = {
        {"mnuCodeDefinition", "Go to &Definition", QKeySequence(Qt::Key_F12), true,
         [n] { n->goToDefinition(); }},
        {"mnuCodeDeclaration", "Go to D&eclaration", QKeySequence(Qt::CTRL | Qt::Key_F12), true,
         [n] { n->goToDeclaration(); }},
        {"mnuCodeBack", "Navigate &Back", QKeySequence(Qt::ALT | Qt::Key_Left), false,
         [c] { c->navigateBack(); }},
        {"mnuCodeForward", "Navigate &Forward", QKeySequence(Qt::ALT | Qt::Key_Right), false,
         [c] { c->navigateForward(); }},
        {"mnuCodeReferences", "Find &References", QKeySequence(Qt::SHIFT | Qt::Key_F12), true,
         [this] { refs->findReferences(); }},
        {"mnuCodeSymbol", "Go to &Symbol in Workspace...", QKeySequence(Qt::CTRL | Qt::Key_T),
         false, [this] { goToSymbolInWorkspace(); }},
        {"mnuCodeNextProblem", "&Next Problem", QKeySequence(Qt::Key_F8), false,
         [this] { problems->nextProblem(); }},
        {"mnuCodePreviousProblem", "&Previous Problem", QKeySequence(Qt::SHIFT | Qt::Key_F8), false,
         [this] { problems->previousProblem(); }},
        {"mnuCodeComplete", "&Complete Word", QKeySequence(Qt::CTRL | Qt::Key_Space), true,
         [this] { complete->complete(); }},
        {"mnuCodeRename", "Re&name Symbol...", QKeySequence(Qt::Key_F2), true,
         [this] { renameSymbol(); }},
    };
    for (const auto& row : rows) {
        commands::Command command;
        command.id = QString::fromLatin1(row.id);
        command.caption = QString::fromLatin1(row.caption);
        command.shortcut = row.keys;
        command.run = row.run;
        // Other rows keep the enabledWhen that a new Command comes with.
        if (row.needsDocument)
            command.enabledWhen = EnabledWhen::when(commands::bit(Situation::DocumentActive));
        registry.add(command);
    }
}

// A second list kept by hand: a row added to registerCommands() needs its id here as well, at the
// same place.
QStringList CodeIntelCommands::commandIds() {
    return {"mnuCodeDefinition",  "mnuCodeDeclaration",     "mnuCodeBack",
            "mnuCodeForward",     "mnuCodeReferences",      "mnuCodeSymbol",
            "mnuCodeNextProblem", "mnuCodePreviousProblem", "mnuCodeComplete",
            "mnuCodeRename"};
}

void CodeIntelCommands::goToSymbolInWorkspace() {
    if (!picker) {
        picker = new SymbolPicker(*ci, &host.dialogParent());
        // Makes it a window of its own although it has a parent. Set before show(), as changing
        // the flags of a visible widget hides it.
        picker->setWindowFlag(Qt::Dialog);
    }
    picker->show();
    // The picker may already be open behind another window. Selecting the old query lets the first
    // key typed replace it.
    picker->raise();
    picker->activateWindow();
    picker->query()->setFocus();
    picker->query()->selectAll();
}

void CodeIntelCommands::renameSymbol() {
    CodeIntel::Here h;
    // here() has already said the reason when it gives false.
    if (!ci->here(&h, QStringLiteral("Rename Symbol")))
        return;
    // Empty when the caret touches no word, for instance between two spaces; the dialog is then
    // not opened.
    const QString word = CodeIntel::wordAt(*h.document, h.position);
    if (word.isEmpty()) {
        ci->say(QStringLiteral("Rename Symbol: put the caret on a name first"));
        return;
    }
    // An earlier dialog holds an older place in the text, so it is replaced, not reused. The
    // pointer is null, and the delete harmless, when there was none.
    delete rename;
    rename = new RenameDialog(*ci, *h.document, h.path, h.at, word, &host.dialogParent());
    // open() returns at once, so the dialog lives on after this method and the focus can be set on
    // the next line.
    rename->open();
    rename->newName()->setFocus();
}

} // namespace codeintel
