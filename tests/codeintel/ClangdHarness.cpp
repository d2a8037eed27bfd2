#include "ClangdHarness.h"

#include "codeintel/CodeIntel.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "support/DocumentWindows.h"
#include "support/ModFixture.h"
#include "support/TestEnvironment.h"

#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace test_support {

bool clangdInstalled() {
    return !QStandardPaths::findExecutable("clangd").isEmpty();
}

ClangdHarness::ClangdHarness() {
    workspaceFile = copyModWithWorkspace(dir.path());
    codeIntel = std::make_unique<codeintel::CodeIntelCommands>(*this, registry);
    registry.setSituation(commands::Situation::DocumentActive, true);
    QObject::connect(&codeIntel->codeIntel(), &codeintel::CodeIntel::progressChanged,
                     [this, was = false]() mutable {
                         const bool now = codeIntel->codeIntel().progress().indexing();
                         if (was && !now)
                             ++indexRuns;
                         was = now;
                     });
}

ClangdHarness::~ClangdHarness() {
    codeIntel->codeIntel().shutdown();
    for (frmDocument* d : documents.openDocuments())
        d->bDirty = false; // no save prompt at the end
    // The windows go before the code intelligence that follows them.
    frame.area.closeAllSubWindows();
    qDeleteAll(frame.area.subWindowList());
    codeIntel.reset();
}

QString ClangdHarness::modFile(const QString& name) const {
    return dir.path() + "/mod/code/" + name;
}

void ClangdHarness::openWorkspace() {
    workspace.LoadWorkspace(workspaceFile);
    codeIntel->codeIntel().workspaceChanged(workspace);
}

bool ClangdHarness::serverReady(int timeoutMs) {
    return waitUntil(
        [this] {
            return codeIntel->codeIntel().session().state() ==
                   codeintel::ClangdSession::State::Ready;
        },
        timeoutMs);
}

bool ClangdHarness::indexed(int timeoutMs) {
    return waitUntil([this] { return indexRuns > 0; }, timeoutMs);
}

frmDocument* ClangdHarness::open(const QString& name) {
    frmDocument* d = documents.OpenDocument(modFile(name));
    if (!d || !waitForPass(*d) || !serverReady())
        return nullptr;
    codeintel::DocumentSync& sync = codeIntel->codeIntel().sync();
    if (!waitUntil([&] { return !sync.pathOf(d).isEmpty(); }, 60000))
        return nullptr;
    return d;
}

void ClangdHarness::caretOn(frmDocument& document, const QString& text, int offset, int from) {
    editor::RichTextBox& box = *document.code->RTFBox();
    const int at = box.findForward(text, from);
    ASSERT_GE(at, 0) << text.toStdString();
    box.setSelection(at + offset, at + offset);
}

frmDocument* ClangdHarness::typeMemberAccess() {
    frmDocument* ents = open("cgame/cg_ents.c");
    if (!ents)
        return nullptr;
    editor::RichTextBox& box = *ents->code->RTFBox();
    caretOn(*ents, "cent->lerpOrigin", 18);
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, "cent->");
    return ents;
}

bool ClangdHarness::statusSaid(const QString& part) const {
    for (const QString& s : statusLines)
        if (s.contains(part))
            return true;
    return false;
}

QString editorText(const frmDocument& document) {
    return document.code->RTFBox()->plainText();
}

int caretLine(const frmDocument& document) {
    const editor::RichTextBox& box = *document.code->RTFBox();
    return box.lineFromChar(box.selStart());
}

} // namespace test_support
