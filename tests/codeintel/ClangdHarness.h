#pragma once

#include "codeintel/CodeIntelCommands.h"
#include "codeintel/CodeIntelHost.h"
#include "commands/CommandRegistry.h"
#include "documents/DocumentCommands.h"
#include "support/FakeHosts.h"
#include "workspace/Workspace.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class frmDocument;

namespace test_support {

// Code intelligence on a copy of the fixture mod, with document windows in a
// bare frame and the commands in a registry of their own.
class ClangdHarness : public codeintel::CodeIntelHost {
public:
    ClangdHarness();
    ~ClangdHarness() override;

    documents::DocumentHost& documentHost() override { return documents; }
    QMdiArea& documentArea() override { return frame.area; }
    void showCodeStatus(const QString& text) override { statusLines << text; }
    void showPane(Pane pane) override { panesShown << pane; }
    QWidget& dialogParent() override { return frame.window; }

    // The copy's code folder and a file in it ("cgame/cg_ents.c").
    QString modFile(const QString& name) const;
    // Writes the workspace of the copy (game, cgame, ui and headers) and
    // opens it.
    void openWorkspace();
    // Opens the file in a window and waits until the server has it.
    frmDocument* open(const QString& name);
    bool serverReady(int timeoutMs = 60000);
    // Until the background index has been built once.
    bool indexed(int timeoutMs = 120000);
    // Puts the caret on the first occurrence of text at or after from.
    void caretOn(frmDocument& document, const QString& text, int offset = 1, int from = 0);
    // Opens cgame/cg_ents.c and types "cent->" on a new line inside a
    // function where cent is a centity_t pointer; null when it did not open.
    frmDocument* typeMemberAccess();
    bool trigger(const char* id) { return registry.trigger(QString::fromLatin1(id)); }
    QString lastStatus() const { return statusLines.isEmpty() ? QString() : statusLines.last(); }
    bool statusSaid(const QString& part) const;

    QTemporaryDir dir;
    QString workspaceFile;
    FakeDocumentFrame frame;
    DocumentCommands documents{frame};
    commands::CommandRegistry registry;
    workspace::Workspace workspace;
    std::unique_ptr<codeintel::CodeIntelCommands> codeIntel;
    QStringList statusLines;
    QList<Pane> panesShown;
    int indexRuns = 0;
};

// clangd on PATH: the tests that need it skip without it.
bool clangdInstalled();
QString editorText(const frmDocument& document);
int caretLine(const frmDocument& document); // 0-based

} // namespace test_support
