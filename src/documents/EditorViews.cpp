/*
 * Keeps one set of editor settings and brings the tab width, the open document windows and the
 * Line Numbers menu item into line with it. Both the options page and the menu command go through
 * change(), which applies the settings and then stores them, while setSettings() applies without
 * storing. New windows receive the current settings in attach(). Zoom stays outside all this and
 * acts on the active window's view.
 */
#include "documents/EditorViews.h"

#include "commands/CommandRegistry.h"
#include "documents/DocumentHost.h"
#include "documents/EditorOptionsPage.h"
#include "documents/frmDocument.h"
#include "editor/EditorView.h"
#include "editor/EditorZoom.h"
#include "editor/TabWidth.h"
#include "editor/srcText.h"
#include "settings/SettingsStore.h"

#include <QAction>

namespace documents {

// The page is given this object while it is still being built, which works because its constructor
// only keeps the reference. The tab width is set here so that the default holds until
// setSettings() is called.
EditorViews::EditorViews(DocumentHost& host, QObject* parent)
    : QObject(parent), documents(host), page(std::make_unique<EditorOptionsPage>(*this)) {
    editor::setTabWidth(current.tabWidth);
}

// Defined here because deleting the page needs the complete OptionsPage type, which the header
// only declares.
EditorViews::~EditorViews() = default;

editor::ViewOptions EditorViews::viewOptions(const EditorSettings& s) {
    editor::ViewOptions options;
    options.font = QFont(s.fontName);
    // If the named font is not installed, the hint steers the substitute towards a fixed-pitch
    // one.
    options.font.setStyleHint(QFont::TypeWriter);
    options.font.setPointSizeF(s.fontSize);
    options.lineNumbers = s.lineNumbers;
    options.currentLine = s.currentLine;
    options.braceMatching = s.braceMatching;
    options.scheme = editor::ColourScheme::named(s.colourScheme);
    return options;
}

void EditorViews::setSettings(const EditorSettings& settings) {
    current = settings;
    // The tab width is not part of ViewOptions; it is set once for the editor as a whole, before
    // the views are given their options.
    editor::setTabWidth(settings.tabWidth);
    const editor::ViewOptions options = viewOptions(settings);
    for (frmDocument* document : documents.openDocuments())
        if (editor::EditorView* view = editor::EditorView::of(*document->code))
            view->apply(options);
    // Settings may arrive before registerCommands(), when there is no menu item to update yet.
    // Afterwards this keeps its check mark right even when the change came from the options page.
    if (registry)
        if (QAction* lineNumbers = registry->action(QStringLiteral("mnuViewLineNumbers")))
            lineNumbers->setChecked(settings.lineNumbers);
}

void EditorViews::change(const EditorSettings& settings) {
    setSettings(settings);
    writeEditorSettings(*makeUserSettingsBackend(), settings);
}

void EditorViews::attach(frmDocument& document) {
    auto* view = new editor::EditorView(*document.code);
    view->apply(viewOptions(current));
}

void EditorViews::registerCommands(commands::CommandRegistry& commandRegistry) {
    registry = &commandRegistry;
    auto command = [](const char* id, const char* caption, const QKeySequence& keys,
                      std::function<void()> run) {
        commands::Command c;
        c.id = QLatin1String(id);
        c.caption = QLatin1String(caption);
        c.shortcut = keys;
        c.run = std::move(run);
        // The default for the commands made here; Line Numbers replaces it below.
        c.enabledWhen =
            commands::EnabledWhen::when(commands::bit(commands::Situation::DocumentActive));
        return c;
    };
    commands::Command lineNumbers =
        command("mnuViewLineNumbers", "&Line Numbers", {}, [this] { mnuViewLineNumbers_Click(); });
    // Line numbers are a setting for all windows, so the command makes sense with no document
    // open.
    lineNumbers.enabledWhen = commands::EnabledWhen::always();
    lineNumbers.checkable = true;
    // Picks up settings that were applied before the registry was known.
    lineNumbers.checked = current.lineNumbers;
    registry->add(lineNumbers);
    registry->add(command("mnuViewZoomIn", "Zoom &In", QKeySequence::ZoomIn,
                          [this] { mnuViewZoomIn_Click(); }));
    registry->add(command("mnuViewZoomOut", "Zoom &Out", QKeySequence::ZoomOut,
                          [this] { mnuViewZoomOut_Click(); }));
    registry->add(command("mnuViewZoomReset", "&Reset Zoom", QKeySequence(Qt::CTRL | Qt::Key_0),
                          [this] { mnuViewZoomReset_Click(); }));
}

void EditorViews::mnuViewLineNumbers_Click() {
    // Works on a copy and flips the stored setting, not the menu item's state; change() then sets
    // the check mark to match.
    EditorSettings next = current;
    next.lineNumbers = !current.lineNumbers;
    change(next);
}

namespace {

// Null when no document window is active or its editor has no view, and the zoom commands then do
// nothing.
editor::EditorZoom* activeZoom(const DocumentHost& documents) {
    const frmDocument* document = documents.activeDocument();
    editor::EditorView* view = document ? editor::EditorView::of(*document->code) : nullptr;
    return view ? &view->zoom() : nullptr;
}

} // namespace

void EditorViews::mnuViewZoomIn_Click() {
    if (editor::EditorZoom* zoom = activeZoom(documents))
        zoom->zoomIn();
}

void EditorViews::mnuViewZoomOut_Click() {
    if (editor::EditorZoom* zoom = activeZoom(documents))
        zoom->zoomOut();
}

void EditorViews::mnuViewZoomReset_Click() {
    if (editor::EditorZoom* zoom = activeZoom(documents))
        zoom->reset();
}

// The page belongs to this object, so the reference must not be used after it is gone.
commands::OptionsPage& EditorViews::optionsPage() {
    return *page;
}

} // namespace documents
