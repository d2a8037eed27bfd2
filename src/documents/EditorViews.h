#pragma once

#include "settings/EditorSettings.h"

#include <QObject>
#include <memory>

class frmDocument;

namespace commands {
class CommandRegistry;
class OptionsPage;
} // namespace commands

namespace editor {
struct ViewOptions;
}

namespace documents {

class DocumentHost;

// The editor settings in effect in every document window: each new window's
// editor gets its view (line numbers, the current line, braces, the colour
// scheme, zoom, tab stops, Home), and a change reaches the open ones at once.
// Carries out the view commands and gives the Editor page of the options.
class EditorViews : public QObject {
public:
    explicit EditorViews(DocumentHost& documents, QObject* parent = nullptr);
    ~EditorViews() override;

    const EditorSettings& settings() const { return current; }
    // Into effect, as read from the store at the start.
    void setSettings(const EditorSettings& settings);
    // Into effect and kept in the settings store (the options, a view command).
    void change(const EditorSettings& settings);

    void attach(frmDocument& document);

    // View > Line Numbers and the zoom of the active document.
    void registerCommands(commands::CommandRegistry& registry);
    void mnuViewLineNumbers_Click();
    void mnuViewZoomIn_Click();
    void mnuViewZoomOut_Click();
    void mnuViewZoomReset_Click();

    commands::OptionsPage& optionsPage();

    static editor::ViewOptions viewOptions(const EditorSettings& settings);

private:
    DocumentHost& documents;
    EditorSettings current;
    commands::CommandRegistry* registry = nullptr;
    std::unique_ptr<commands::OptionsPage> page;
};

} // namespace documents
