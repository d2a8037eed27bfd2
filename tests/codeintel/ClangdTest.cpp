// Code intelligence against the real clangd, on a small mod in ioquake3's
// layout: the answers a user gets, a clangd that dies, and none at all.
#include "ClangdHarness.h"
#include "Printing.h"

#include "codeintel/CodeIntel.h"
#include "codeintel/Completion.h"
#include "codeintel/Diagnostics.h"
#include "codeintel/EditorHooks.h"
#include "codeintel/JsonRpcClient.h"
#include "codeintel/LocationList.h"
#include "codeintel/MessageFraming.h"
#include "codeintel/Rename.h"
#include "codeintel/SymbolPicker.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "platform/ScriptedDialogs.h"
#include "support/DocumentWindows.h"
#include "support/TestEnvironment.h"

#include <QHelpEvent>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <signal.h>

using codeintel::ClangdSession;
using test_support::caretLine;
using test_support::ClangdHarness;
using test_support::editorText;
using test_support::waitUntil;

namespace {

const int longWait = 120000; // a loaded two-core machine indexing

class Clangd : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test_support::clangdInstalled())
            GTEST_SKIP() << "clangd is not installed";
    }
    frmDocument* active() { return h.documents.activeDocument(); }
    bool activeIs(const char* name) {
        return active() && active()->diskPath().endsWith(QString::fromLatin1(name));
    }
    QStringList lines(const QListWidget& list) {
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            out << list.item(i)->text();
        return out;
    }
    ClangdHarness h;
};

} // namespace

TEST_F(Clangd, DefinitionCrossesFromCgameIntoTheGameFolderAndBackAndForthFollow) {
    h.openWorkspace();
    frmDocument* ents = h.open("cgame/cg_ents.c");
    ASSERT_TRUE(ents);
    h.caretOn(*ents, "BG_EvaluateTrajectory", 3);
    const int from = ents->code->RTFBox()->selStart();
    ASSERT_TRUE(h.trigger("mnuCodeDefinition"));
    // Before the index is ready the header's declaration may come first; the
    // definition follows.
    ASSERT_TRUE(waitUntil([&] { return activeIs("/game/bg_misc.c") && caretLine(*active()) == 3; },
                          longWait))
        << h.lastStatus().toStdString();
    frmDocument* misc = active();
    EXPECT_EQ(misc->code->RTFBox()->selStart() - misc->code->RTFBox()->lineIndex(3), 5);

    ASSERT_TRUE(h.trigger("mnuCodeBack"));
    ASSERT_TRUE(waitUntil([&] { return active() == ents; }));
    EXPECT_EQ(ents->code->RTFBox()->selStart(), from);
    ASSERT_TRUE(h.trigger("mnuCodeForward"));
    ASSERT_TRUE(waitUntil([&] { return active() == misc; }));
    EXPECT_EQ(caretLine(*misc), 3);

    // Declaration: the header.
    h.documents.openAtLine(ents->diskPath(), 1);
    h.caretOn(*ents, "BG_EvaluateTrajectory", 3);
    ASSERT_TRUE(h.trigger("mnuCodeDeclaration"));
    ASSERT_TRUE(waitUntil([&] { return activeIs("/game/bg_public.h"); }, longWait));
    EXPECT_EQ(caretLine(*active()), 2);
}

TEST_F(Clangd, ReferencesListEveryUseInBothModulesAndOpenOnDoubleClick) {
    h.openWorkspace();
    frmDocument* ents = h.open("cgame/cg_ents.c");
    ASSERT_TRUE(ents);
    ASSERT_TRUE(h.indexed()) << "the uses in files not open come from the index";
    h.caretOn(*ents, "BG_EvaluateTrajectory", 3);
    ASSERT_TRUE(h.trigger("mnuCodeReferences"));
    codeintel::LocationList& list = *h.codeIntel->referencesPane();
    ASSERT_TRUE(waitUntil([&] { return list.count() == 4; }, longWait))
        << lines(list).join('\n').toStdString();
    const QString code = h.modFile("");
    EXPECT_EQ(
        lines(list),
        QStringList({code + "cgame/cg_ents.c:4: BG_EvaluateTrajectory(&cent->pos, cent->time, "
                            "cent->lerpOrigin);",
                     code + "game/bg_misc.c:4: void BG_EvaluateTrajectory(const trajectory_t "
                            "*tr, int atTime, vec3_t result) {",
                     code + "game/bg_public.h:3: void BG_EvaluateTrajectory(const "
                            "trajectory_t *tr, int atTime, vec3_t result);",
                     code + "game/g_main.c:13: BG_EvaluateTrajectory(&g_entities[i].pos, "
                            "levelTime, g_entities[i].origin);"}));
    EXPECT_TRUE(h.panesShown.contains(ClangdHarness::Pane::References));
    emit list.itemActivated(list.item(3));
    ASSERT_TRUE(waitUntil([&] { return activeIs("/game/g_main.c"); }));
    EXPECT_EQ(caretLine(*active()), 12);
}

TEST_F(Clangd, ReferencesOnABlankSayWhereTheyWereLookedFor) {
    h.openWorkspace();
    frmDocument* ents = h.open("cgame/cg_ents.c");
    ASSERT_TRUE(ents);
    ents->code->RTFBox()->setSelection(ents->code->RTFBox()->lineIndex(1),
                                       ents->code->RTFBox()->lineIndex(1));
    ASSERT_TRUE(h.trigger("mnuCodeReferences"));
    ASSERT_TRUE(
        waitUntil([&] { return h.lastStatus().startsWith("No references found"); }, longWait))
        << h.statusLines.join('|').toStdString();
    EXPECT_EQ(h.lastStatus(), "No references found for the caret's place");
}

TEST_F(Clangd, TheSymbolsListShowsTheActiveDocumentAndAClickGoesThere) {
    h.openWorkspace();
    frmDocument* local = h.open("cgame/cg_local.h");
    ASSERT_TRUE(local);
    auto* pane = static_cast<QTreeWidget*>(h.codeIntel->symbolsPane());
    const auto shown = [&] {
        QStringList rows;
        for (int i = 0; i < pane->topLevelItemCount(); ++i)
            rows << pane->topLevelItem(i)->text(0) + " " + pane->topLevelItem(i)->text(1) + " " +
                        pane->topLevelItem(i)->text(2);
        return rows;
    };
    const QStringList expected(
        {"centity_t typedef 8", "cg_entities variable 10", "CG_AddEntity function 12"});
    ASSERT_TRUE(waitUntil([&] { return shown() == expected; }, longWait))
        << shown().join('|').toStdString();
    local->code->RTFBox()->setSelection(0, 0);
    QTreeWidgetItem* item = pane->topLevelItem(2);
    emit pane->itemClicked(item, 0);
    EXPECT_EQ(caretLine(*local), 11);

    // Another document's symbols when it becomes the active one.
    ASSERT_TRUE(h.open("qcommon/q_shared.h"));
    ASSERT_TRUE(waitUntil([&] { return shown().contains("MAX_ENTITIES macro 13"); }, longWait))
        << shown().join('|').toStdString();
    EXPECT_TRUE(shown().contains("trajectory_t typedef 21"));
}

TEST_F(Clangd, TheSymbolsListFillsWhenTheDocumentChangesBeforeClangdHasAnswered) {
    h.openWorkspace();
    frmDocument* combat = h.open("game/g_combat.c");
    ASSERT_TRUE(combat);
    // Typed at once, and sent before clangd has parsed the text just opened:
    // it drops the list it was asked for.
    h.caretOn(*combat, "damage;", 6);
    QTest::keyClicks(combat->code->RTFBox(), " ");
    h.codeIntel->codeIntel().sync().flush();
    auto* pane = static_cast<QTreeWidget*>(h.codeIntel->symbolsPane());
    ASSERT_TRUE(waitUntil([&] { return pane->topLevelItemCount() == 1; }, longWait));
    EXPECT_EQ(pane->topLevelItem(0)->text(0), "G_Damage");
}

TEST_F(Clangd, GoToSymbolInWorkspaceFindsAFunctionOfAFileNotOpen) {
    h.openWorkspace();
    ASSERT_TRUE(h.open("cgame/cg_main.c"));
    ASSERT_TRUE(h.indexed());
    ASSERT_TRUE(h.trigger("mnuCodeSymbol"));
    codeintel::SymbolPicker* picker = h.codeIntel->symbolPicker();
    ASSERT_TRUE(picker);
    QTest::keyClicks(picker->query(), "G_Dam");
    ASSERT_TRUE(waitUntil([&] { return picker->results()->count() > 0; }, longWait));
    EXPECT_TRUE(picker->results()->item(0)->text().startsWith("G_Damage    function    " +
                                                              h.modFile("game/g_combat.c:3")))
        << picker->results()->item(0)->text().toStdString();
    QTest::keyClick(picker->query(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return activeIs("/game/g_combat.c"); }));
    EXPECT_EQ(caretLine(*active()), 2);
    EXPECT_TRUE(waitUntil([&] { return !h.codeIntel->symbolPicker(); }))
        << "the picker closes once it has gone there";
}

// Escape while clangd is still working: the dialog is gone when the answer
// comes, and nothing of it may run.
TEST_F(Clangd, TheSymbolPickerAndRenameClosedBeforeTheAnswerLeaveItAlone) {
    h.openWorkspace();
    frmDocument* ents = h.open("cgame/cg_ents.c");
    ASSERT_TRUE(ents);
    codeintel::JsonRpcClient& rpc = h.codeIntel->codeIntel().session().client().rpc();
    ASSERT_TRUE(waitUntil([&] { return rpc.openRequests() == 0; }, longWait));
    const auto closeBeforeTheAnswer = [&](QDialog* dialog) {
        ASSERT_TRUE(waitUntil([&] { return rpc.openRequests() > 0; }));
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(waitUntil([&] { return rpc.openRequests() == 0; }, longWait));
    };

    ASSERT_TRUE(h.trigger("mnuCodeSymbol"));
    QTest::keyClicks(h.codeIntel->symbolPicker()->query(), "NoSuchSymbolAnywhere");
    closeBeforeTheAnswer(h.codeIntel->symbolPicker());
    EXPECT_FALSE(h.codeIntel->symbolPicker());
    EXPECT_FALSE(h.statusSaid("No symbol of the workspace matches"))
        << h.statusLines.join('|').toStdString();

    h.caretOn(*ents, "CG_AddEntity", 3);
    ASSERT_TRUE(h.trigger("mnuCodeRename"));
    codeintel::RenameDialog* rename = h.codeIntel->renameDialog();
    ASSERT_TRUE(rename);
    rename->newName()->setText("CG_Renamed");
    rename->previewButton()->click();
    closeBeforeTheAnswer(rename);
    EXPECT_FALSE(h.codeIntel->renameDialog());
    EXPECT_FALSE(h.statusSaid(" changes in ") || h.statusSaid("found nothing to change"))
        << h.statusLines.join('|').toStdString();
}

TEST_F(Clangd, ATypedErrorIsUnderlinedAndGoesWhenFixedWithTheDocumentLeftAlone) {
    h.openWorkspace();
    frmDocument* combat = h.open("game/g_combat.c");
    ASSERT_TRUE(combat);
    editor::RichTextBox& box = *combat->code->RTFBox();
    codeintel::LocationList& problems = *h.codeIntel->problemsPane();
    const auto underlines = [&] {
        return box.selectionLayers().get(editor::SelectionLayer::Diagnostics).size();
    };
    // The module's own defines and library: a clean file has no diagnostics.
    ASSERT_TRUE(waitUntil([&] { return h.codeIntel->codeIntel().sync().versionOf(combat) > 0; }));
    EXPECT_EQ(problems.count(), 0);

    h.caretOn(*combat, "damage;", 6);
    combat->code->setFocus();
    QTest::keyClicks(&box, "x");
    ASSERT_TRUE(editorText(*combat).contains("damagex;"));
    ASSERT_TRUE(waitUntil([&] { return problems.count() > 0; }, longWait))
        << h.statusLines.join('|').toStdString();
    EXPECT_TRUE(problems.item(0)->text().startsWith(h.modFile("game/g_combat.c:4:18: error: ")))
        << lines(problems).join('\n').toStdString();
    EXPECT_TRUE(problems.item(0)->text().contains("damagex"));
    ASSERT_EQ(underlines(), problems.count());
    const QTextEdit::ExtraSelection mark =
        box.selectionLayers().get(editor::SelectionLayer::Diagnostics).front();
    EXPECT_EQ(mark.cursor.selectedText(), "damagex");
    EXPECT_EQ(mark.format.underlineStyle(), QTextCharFormat::WaveUnderline);

    // F8 goes to it; the tooltip there tells it.
    box.setSelection(0, 0);
    ASSERT_TRUE(h.trigger("mnuCodeNextProblem"));
    EXPECT_EQ(caretLine(*combat), 3);
    QString tip;
    QObject::connect(&h.codeIntel->editorHooks(), &codeintel::EditorHooks::tipShown,
                     [&](const QString& t) { tip = t; });
    const QPoint at = box.cursorRect().center() + QPoint(2, 0);
    QHelpEvent help(QEvent::ToolTip, at, box.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(box.viewport(), &help);
    EXPECT_TRUE(tip.contains("damagex")) << tip.toStdString();

    h.caretOn(*combat, "damagex;", 7);
    QTest::keyClick(&box, Qt::Key_Backspace);
    ASSERT_TRUE(waitUntil([&] { return problems.count() == 0 && underlines() == 0; }, longWait));
}

TEST_F(Clangd, SaveAsTakesTheDiagnosticsToTheNewNameAndANameNotOfCDropsThemAndTheSymbols) {
    h.openWorkspace();
    frmDocument* combat = h.open("game/g_combat.c");
    ASSERT_TRUE(combat);
    editor::RichTextBox& box = *combat->code->RTFBox();
    codeintel::LocationList& problems = *h.codeIntel->problemsPane();
    auto* symbols = static_cast<QTreeWidget*>(h.codeIntel->symbolsPane());
    const auto underlines = [&] {
        return int(box.selectionLayers().get(editor::SelectionLayer::Diagnostics).size());
    };
    const auto allFor = [&](const QString& path) {
        for (const QString& line : lines(problems))
            if (!line.startsWith(path + ":"))
                return false;
        return problems.count() > 0;
    };
    h.caretOn(*combat, "damage;", 6);
    QTest::keyClicks(&box, "x");
    ASSERT_TRUE(waitUntil([&] { return allFor(h.modFile("game/g_combat.c")); }, longWait));
    ASSERT_TRUE(waitUntil([&] { return symbols->topLevelItemCount() > 0; }, longWait));

    test_support::ScopedScriptedDialogs dialogs;
    const QString renamed = h.modFile("game/g_combat2.c");
    dialogs->answerSave(renamed);
    h.documents.mnuFileSaveAs_Click();
    ASSERT_EQ(combat->diskPath(), renamed);
    ASSERT_TRUE(
        waitUntil([&] { return allFor(renamed) && underlines() == problems.count(); }, longWait))
        << lines(problems).join('\n').toStdString();

    const QString notes = h.modFile("game/notes.txt");
    dialogs->answerSave(notes);
    h.documents.mnuFileSaveAs_Click();
    ASSERT_EQ(combat->diskPath(), notes);
    EXPECT_TRUE(waitUntil([&] { return problems.count() == 0 && underlines() == 0; }))
        << "no underline is left in a text clangd no longer follows";
    EXPECT_EQ(symbols->topLevelItemCount(), 0);
}

// clangd reads the headers of a file from disk, and looks at them again only
// when that file changes: saving a header is such a change for the others.
TEST_F(Clangd, ADeclarationSavedInAHeaderClearsTheWarningInAnotherOpenFile) {
    h.openWorkspace();
    frmDocument* main = h.open("cgame/cg_main.c");
    frmDocument* local = h.open("cgame/cg_local.h");
    ASSERT_TRUE(main && local);
    codeintel::LocationList& problems = *h.codeIntel->problemsPane();
    const auto warned = [&] { return lines(problems).join('\n').contains("CG_Fresh"); };
    editor::RichTextBox& mainBox = *main->code->RTFBox();
    mainBox.setSelection(mainBox.textLength(), mainBox.textLength());
    mainBox.setSelText("void CG_Later(void) { CG_Fresh(); }\n");
    ASSERT_TRUE(waitUntil(warned, longWait)) << lines(problems).join('\n').toStdString();

    editor::RichTextBox& localBox = *local->code->RTFBox();
    localBox.setSelection(localBox.textLength(), localBox.textLength());
    localBox.setSelText("void CG_Fresh(void);\n");
    h.documents.openAtLine(local->diskPath(), 1);
    ASSERT_EQ(h.documents.activeDocument(), local);
    h.documents.mnuFileSave_Click();
    ASSERT_FALSE(local->bDirty);
    EXPECT_TRUE(waitUntil([&] { return !warned(); }, longWait))
        << lines(problems).join('\n').toStdString();
}

TEST_F(Clangd, DiagnosticsOfAFileOnDiskNeitherMarkNorColourNorChangeIt) {
    QFile broken(h.modFile("game/g_combat.c"));
    ASSERT_TRUE(broken.open(QIODevice::Append));
    broken.write("int broken(void) { return undeclared; }\n");
    broken.close();
    h.openWorkspace();
    frmDocument* combat = h.open("game/g_combat.c");
    ASSERT_TRUE(combat);
    editor::RichTextBox& box = *combat->code->RTFBox();
    const QString rtfBefore = box.textRTF();
    const bool modifiedBefore = box.document()->isModified();
    const int undoStepsBefore = box.document()->availableUndoSteps();
    ASSERT_TRUE(waitUntil([&] { return h.codeIntel->problemsPane()->count() == 1; }, longWait));
    EXPECT_EQ(box.selectionLayers().get(editor::SelectionLayer::Diagnostics).size(), 1);
    EXPECT_FALSE(combat->bDirty);
    EXPECT_EQ(box.document()->isModified(), modifiedBefore);
    EXPECT_EQ(box.document()->availableUndoSteps(), undoStepsBefore);
    EXPECT_EQ(box.textRTF(), rtfBefore) << "the colours stay as they were";
}

TEST_F(Clangd, CompletionAfterArrowNarrowsAsYouTypeAndEnterPutsItIn) {
    h.openWorkspace();
    frmDocument* ents = h.typeMemberAccess();
    ASSERT_TRUE(ents);
    editor::RichTextBox& box = *ents->code->RTFBox();
    codeintel::Completion& completion = h.codeIntel->completion();
    const QStringList members({"lerpOrigin    vec3_t", "pos    trajectory_t", "time    int"});
    const auto shown = [&] {
        QStringList l = completion.popup() ? lines(*completion.popup()) : QStringList();
        l.sort();
        return l;
    };
    // Before the file is parsed clangd may offer the words of the file first.
    ASSERT_TRUE(waitUntil([&] { return shown() == members; }, longWait))
        << shown().join('|').toStdString();
    QTest::keyClicks(&box, "ti");
    ASSERT_TRUE(waitUntil([&] { return completion.popup() && completion.popup()->count() == 1; }));
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_FALSE(completion.popup());
    EXPECT_TRUE(editorText(*ents).contains("cent->lerpOrigin);\n\tcent->time\n}"))
        << editorText(*ents).toStdString();

    // Ctrl+Space on a word start; Escape closes and leaves the text.
    QTest::keyClick(&box, Qt::Key_End);
    QTest::keyClicks(&box, ";");
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, "BG_");
    ASSERT_TRUE(h.trigger("mnuCodeComplete"));
    ASSERT_TRUE(waitUntil([&] { return completion.popup() != nullptr; }, longWait));
    EXPECT_TRUE(completion.popup()->item(0)->text().startsWith("BG_EvaluateTrajectory"));
    const QString before = editorText(*ents);
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_FALSE(completion.popup());
    EXPECT_EQ(editorText(*ents), before);
}

TEST_F(Clangd, RenameChangesTwoFilesAndAnUnsavedOneInOneUndoStepEach) {
    h.openWorkspace();
    frmDocument* main = h.open("cgame/cg_main.c");
    ASSERT_TRUE(main);
    // An unsaved change in one of them.
    editor::RichTextBox& mainBox = *main->code->RTFBox();
    mainBox.setSelection(0, 0);
    mainBox.setSelText("// unsaved\n");
    ASSERT_TRUE(main->bDirty);
    frmDocument* ents = h.open("cgame/cg_ents.c");
    ASSERT_TRUE(ents);
    ASSERT_TRUE(h.indexed());
    h.caretOn(*ents, "CG_AddEntity", 3);
    ASSERT_TRUE(h.trigger("mnuCodeRename"));
    codeintel::RenameDialog* dialog = h.codeIntel->renameDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->newName()->text(), "CG_AddEntity");
    dialog->newName()->setText("CG_AddCEntity");
    dialog->previewButton()->click();
    ASSERT_TRUE(waitUntil([&] { return dialog->applyButton()->isEnabled(); }, longWait))
        << h.lastStatus().toStdString();
    const QString code = h.modFile("");
    QStringList preview = lines(*dialog->preview());
    preview.sort();
    EXPECT_EQ(preview,
              QStringList({code + "cgame/cg_ents.c:3: void CG_AddEntity(centity_t *cent) {   →   "
                                  "void CG_AddCEntity(centity_t *cent) {",
                           code + "cgame/cg_local.h:12: void CG_AddEntity(centity_t *cent);   →   "
                                  "void CG_AddCEntity(centity_t *cent);",
                           code + "cgame/cg_main.c:12: CG_AddEntity(&cg_entities[0]);   →   "
                                  "CG_AddCEntity(&cg_entities[0]);"}));
    const QByteArray headerOnDisk = test_support::readBytes(h.modFile("cgame/cg_local.h"));
    dialog->applyButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !h.codeIntel->renameDialog(); }, longWait));

    EXPECT_TRUE(editorText(*ents).contains("void CG_AddCEntity(centity_t *cent)"));
    EXPECT_TRUE(editorText(*main).startsWith("// unsaved\n"));
    EXPECT_TRUE(editorText(*main).contains("\tCG_AddCEntity(&cg_entities[0]);"));
    frmDocument* header = h.codeIntel->codeIntel().sync().documentAt(h.modFile("cgame/cg_local.h"));
    ASSERT_TRUE(header) << "a file not open is opened for its change";
    EXPECT_TRUE(editorText(*header).contains("void CG_AddCEntity(centity_t *cent);"));
    EXPECT_TRUE(header->bDirty);
    EXPECT_EQ(test_support::readBytes(h.modFile("cgame/cg_local.h")), headerOnDisk)
        << "nothing is saved behind the user's back";
    for (frmDocument* d : {ents, main, header}) {
        d->code->Undo();
        EXPECT_FALSE(editorText(*d).contains("CG_AddCEntity")) << d->diskPath().toStdString();
    }
    EXPECT_TRUE(editorText(*main).startsWith("// unsaved\n"));
}

TEST_F(Clangd, AFileMovedToAnotherModuleIsCompiledAsThatModuleAtOnce) {
    h.openWorkspace();
    frmDocument* main = h.open("cgame/cg_main.c");
    ASSERT_TRUE(main);
    codeintel::DocumentSync& sync = h.codeIntel->codeIntel().sync();
    codeintel::LocationList& problems = *h.codeIntel->problemsPane();
    ASSERT_TRUE(waitUntil([&] { return sync.parsed(main); }, longWait));
    EXPECT_EQ(problems.count(), 0);
    // Listed under the game module, it is compiled without CGAME: its #error.
    QString error;
    ASSERT_EQ(h.workspace.MoveWorkspaceEntry(h.modFile("cgame/cg_main.c"),
                                             workspace::WorkspaceGroup::Game, &error),
              workspace::Workspace::ChangeResult::Changed)
        << error.toStdString();
    h.codeIntel->codeIntel().workspaceChanged(h.workspace);
    ASSERT_TRUE(waitUntil([&] { return problems.count() == 1; }, longWait));
    EXPECT_TRUE(problems.item(0)->text().contains("compiled with CGAME"));
    ASSERT_EQ(h.workspace.MoveWorkspaceEntry(h.modFile("cgame/cg_main.c"),
                                             workspace::WorkspaceGroup::Cgame, &error),
              workspace::Workspace::ChangeResult::Changed);
    h.codeIntel->codeIntel().workspaceChanged(h.workspace);
    ASSERT_TRUE(waitUntil([&] { return problems.count() == 0 && sync.parsed(main); }, longWait));
}

TEST_F(Clangd, ACFileOfNoWorkspaceIsCompiledAsTheModuleItsFolderNames) {
    frmDocument* main = h.open("cgame/cg_main.c");
    ASSERT_TRUE(main) << "a C file starts clangd without a workspace";
    codeintel::DocumentSync& sync = h.codeIntel->codeIntel().sync();
    ASSERT_TRUE(waitUntil([&] { return sync.parsed(main); }, longWait));
    EXPECT_EQ(h.codeIntel->problemsPane()->count(), 0)
        << "its #error fires unless it is compiled with CGAME: "
        << lines(*h.codeIntel->problemsPane()).join('\n').toStdString();
    h.caretOn(*main, "CG_AddEntity", 3);
    ASSERT_TRUE(h.trigger("mnuCodeDeclaration"));
    ASSERT_TRUE(waitUntil([&] { return activeIs("/cgame/cg_local.h"); }, longWait));
}

TEST_F(Clangd, TheIndexSaysHowFarItIsAsSoonAsTheServerIsReady) {
    h.openWorkspace();
    ASSERT_TRUE(h.serverReady());
    // What clangd 14 tells while it indexes, handed in as it comes from it.
    const auto tell = [&](const char* kind, const char* message) {
        QJsonObject value{{"kind", kind}, {"message", message}};
        if (QByteArray(kind) == "begin")
            value.insert("title", "indexing");
        h.codeIntel->codeIntel().session().client().receive(codeintel::frameMessage(
            {{"jsonrpc", "2.0"},
             {"method", "$/progress"},
             {"params", QJsonObject{{"token", "backgroundIndexProgress"}, {"value", value}}}}));
    };
    tell("begin", "0/120");
    tell("report", "45/120");
    EXPECT_EQ(h.lastStatus(), "Indexing 45 of 120 files") << h.statusLines.join('|').toStdString();
    tell("end", "");
}

TEST_F(Clangd, AKilledClangdIsRestartedOnceThenTheStatusLineSaysItStopped) {
    h.openWorkspace();
    frmDocument* ents = h.open("cgame/cg_ents.c");
    ASSERT_TRUE(ents);
    ClangdSession& session = h.codeIntel->codeIntel().session();
    const qint64 first = session.processId();
    ASSERT_GT(first, 0);
    ::kill(pid_t(first), SIGKILL);
    ASSERT_TRUE(waitUntil(
        [&] {
            return session.state() == ClangdSession::State::Ready && session.processId() != first &&
                   session.processId() > 0;
        },
        longWait));
    // The new server has the document again and answers.
    codeintel::DocumentSync& sync = h.codeIntel->codeIntel().sync();
    ASSERT_TRUE(waitUntil([&] { return !sync.pathOf(ents).isEmpty(); }));
    h.caretOn(*ents, "BG_EvaluateTrajectory", 3);
    ASSERT_TRUE(h.trigger("mnuCodeDeclaration"));
    ASSERT_TRUE(waitUntil([&] { return activeIs("/game/bg_public.h"); }, longWait));

    ::kill(pid_t(session.processId()), SIGKILL);
    ASSERT_TRUE(
        waitUntil([&] { return session.state() == ClangdSession::State::Stopped; }, longWait));
    EXPECT_TRUE(h.lastStatus().startsWith("Code intelligence stopped: clangd crashed"))
        << h.lastStatus().toStdString();
    // The features say so rather than wait.
    h.documents.openAtLine(ents->diskPath(), 1);
    ASSERT_TRUE(h.trigger("mnuCodeDefinition"));
    EXPECT_TRUE(h.lastStatus().startsWith("Code intelligence stopped"));
}

TEST(ClangdMissing, WithoutClangdOnPathEverythingElseWorksAndTheStatusLineSaysHowToGetIt) {
    QTemporaryDir empty;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", empty.path().toUtf8());
    {
        ClangdHarness h;
        h.openWorkspace();
        ASSERT_TRUE(waitUntil([&] {
            return h.codeIntel->codeIntel().session().state() == ClangdSession::State::Missing;
        }));
        EXPECT_TRUE(h.statusSaid("apt install clangd")) << h.statusLines.join('|').toStdString();
        frmDocument* d = h.documents.OpenDocument(h.modFile("game/g_main.c"));
        ASSERT_TRUE(d);
        EXPECT_TRUE(test_support::waitForPass(*d));
        EXPECT_TRUE(editorText(*d).contains("G_RunFrame"));
        h.statusLines.clear();
        ASSERT_TRUE(h.trigger("mnuCodeDefinition"));
        EXPECT_TRUE(h.lastStatus().contains("apt install clangd"));
    }
    qputenv("PATH", path);
}
