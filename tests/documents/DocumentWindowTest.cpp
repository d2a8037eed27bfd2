#include "documents/DocumentCommands.h"
#include "documents/frmDocument.h"
#include "editor/srcText.h"
#include "platform/FixedWidthFont.h"
#include "platform/ScriptedDialogs.h"
#include "support/DocumentWindows.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace test_support;

namespace {
const QByteArray kSource = "int main(void)\n{\n    return 0;\n}\n";
}

TEST(DocumentWindows, UntitledNumbersSkipTheOnesOpenedFilesTook) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    QTemporaryDir dir;
    const QString path = writeFile(dir, "g_main.c", kSource);
    clickMenu(*main, "mnuFileNew");
    clickMenu(*main, "mnuFileNew");
    dialogs->answerOpen({path});
    clickMenu(*main, "mnuFileOpen");
    clickMenu(*main, "mnuWindowNewWindow");
    EXPECT_EQ(captions(*main), QStringList({"Source 1", "Source 2", path, "Source 4"}));
    EXPECT_EQ(activeDocument(*main)->windowTitle(), QString("Source 4"));

    const auto& open = dialogs->calls.first();
    EXPECT_EQ(open.title, QString("Open"));
    EXPECT_EQ(open.file.filter, QString("Source Files (*.c, *.h)|*.c;*.h|All Files (*.*)|*.*"));

    // Numbers are never reused after windows close.
    clickMenu(*main, "mnuFileClose");
    clickMenu(*main, "mnuFileNew");
    EXPECT_EQ(activeDocument(*main)->windowTitle(), QString("Source 5"));
}

TEST(DocumentWindows, EditorIsSetUpForColouredC) {
    LoadedMainWindow main;
    main->NewDocument();
    frmDocument* document = activeDocument(*main);
    ASSERT_NE(document, nullptr);
    srcText* code = document->findChild<srcText*>("code");
    ASSERT_EQ(code, document->code);
    EXPECT_EQ(code->Mode(), 6);
    EXPECT_EQ(code->Colour_Keyword(), 0xFF0000);
    EXPECT_TRUE(platform::hasOneWidth(code->Font()))
        << qPrintable(QFontInfo(code->Font()).family());
    EXPECT_DOUBLE_EQ(code->Font().pointSizeF(), 9.75);
    EXPECT_FALSE(document->bDirty);
    // The editor has no natural size; the window must still show some lines.
    const QSize area = test_support::mdiArea(*main)->viewport()->size();
    EXPECT_GE(document->width(), qMin(320, area.width()));
    EXPECT_GE(code->height(), 100);
}

TEST(DocumentWindows, OpeningShowsTheLoadingCaptionAndAppliesThePendingCaret) {
    LoadedMainWindow main;
    QTemporaryDir dir;
    const QString path = writeFile(dir, "g_main.c", kSource);
    QString captionWhileLoading;
    QObject::connect(
        test_support::mdiArea(*main), &QMdiArea::subWindowActivated, [&](QMdiSubWindow* w) {
            if (auto* document = qobject_cast<frmDocument*>(w))
                QObject::connect(document->code, &srcText::FileLoaded, document,
                                 [&, document] { captionWhileLoading = document->windowTitle(); });
        });
    main->PendingCaretPos = 17;
    main->OpenDocument(path);
    EXPECT_EQ(captionWhileLoading, path + " - Colour Coding...");
    frmDocument* document = activeDocument(*main);
    EXPECT_EQ(document->windowTitle(), path);
    EXPECT_EQ(document->code->SelStart(), 17);
    EXPECT_EQ(main->PendingCaretPos, 0);
    EXPECT_EQ(document->code->Text(), QString(kSource).replace("\n", "\r\n"));
}

// However it is asked for and under whichever of its names, a file open in a
// window is shown in that window; a missing file opens as an empty one.
TEST(DocumentWindows, AFileHasOneWindowUnderAnyNameAndAMissingFileAnEmptyOne) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    QTemporaryDir dir;
    const QString path = writeFile(dir, "g_main.c", kSource);
    const QString other = writeFile(dir, "g_cmds.c", kSource);
    ASSERT_TRUE(QDir(dir.path()).mkdir("game"));
    ASSERT_TRUE(QFile::link(path, dir.filePath("linked.c")));
    frmDocument* shown = main->documents().OpenDocument(path);
    frmDocument* second = main->documents().OpenDocument(other);
    ASSERT_TRUE(shown && second);

    const struct {
        const char* route;
        std::function<void(const QString&)> open;
    } routes[] = {
        {"command line", [&](const QString& name) { main->ParseCommand('"' + name + '"'); }},
        {"Open dialog",
         [&](const QString& name) {
             dialogs->answerOpen({name});
             clickMenu(*main, "mnuFileOpen");
         }},
        {"file tree, structure view or file browser",
         [&](const QString& name) {
             main->openLater(name);
             waitUntil([&] { return main->PendingOpenPath.isEmpty(); });
         }},
        {"build message", [&](const QString& name) { main->openAtLine(name, 2); }},
    };
    for (const auto& r : routes) {
        for (const QString& name :
             {path, dir.filePath("game/../g_main.c"), dir.filePath("linked.c")}) {
            test_support::mdiArea(*main)->setActiveSubWindow(second);
            r.open(name);
            EXPECT_EQ(captions(*main), QStringList({path, other})) << r.route;
            EXPECT_EQ(activeDocument(*main), shown) << r.route << " " << name.toStdString();
        }
    }
    EXPECT_TRUE(dialogs->messages().isEmpty());

    const QString missing = dir.filePath("gone.c");
    main->OpenDocument(missing);
    main->OpenDocument(missing);
    EXPECT_EQ(captions(*main), QStringList({path, other, missing}));
    EXPECT_TRUE(activeDocument(*main)->code->Text().isEmpty());
}

// Save As onto a file another window shows (under any of its names) would
// leave two windows on it: that window goes when it holds nothing unsaved,
// and when it does the save is refused with the reason, nothing written.
TEST(DocumentWindows, SaveAsOntoAFileAnotherWindowShowsLeavesItOneWindow) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    QTemporaryDir dir;
    const QString path = writeFile(dir, "g_main.c", kSource);
    const QString edited = writeFile(dir, "g_cmds.c", kSource);
    ASSERT_TRUE(QFile::link(path, dir.filePath("linked.c")));
    ASSERT_NE(main->documents().OpenDocument(path), nullptr);

    clickMenu(*main, "mnuFileNew");
    typeInto(*main, "int other;");
    dialogs->answerSave(dir.filePath("linked.c"));
    clickMenu(*main, "mnuFileSaveAs");
    EXPECT_TRUE(waitUntil([&] {
        return captions(*main) == QStringList({dir.filePath("linked.c")});
    })) << captions(*main).join(", ").toStdString();
    EXPECT_EQ(readBytes(path), QByteArray("int other;"));
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().value(0).text.toStdString();

    frmDocument* changed = main->documents().OpenDocument(edited);
    ASSERT_NE(changed, nullptr);
    typeInto(*main, "x");
    clickMenu(*main, "mnuFileNew");
    frmDocument* untitled = activeDocument(*main);
    typeInto(*main, "int third;");
    dialogs->answerSave(edited);
    clickMenu(*main, "mnuFileSaveAs");
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages()[0].text,
              "Unable to save " + edited +
                  ": it is open in another window, with changes not saved there.\n\nSave or "
                  "close that window first, or choose another name.");
    EXPECT_EQ(readBytes(edited), kSource);
    EXPECT_EQ(main->documents().openDocuments().size(), 3);
    EXPECT_TRUE(changed->bDirty);
    EXPECT_TRUE(untitled->bDirty);
    EXPECT_TRUE(untitled->windowTitle().contains("Source")) << "still untitled";
}

TEST(DocumentWindows, PendingOpenPathOpensOnTheTimerAndTheStatusLineFollowsTheCaret) {
    LoadedMainWindow main;
    QTemporaryDir dir;
    const QString path = writeFile(dir, "g_main.c", kSource);
    main->PendingOpenPath = path;
    ASSERT_TRUE(waitUntil([&] { return captions(*main) == QStringList({path}); }));
    EXPECT_TRUE(main->PendingOpenPath.isEmpty());
    QLabel* panel = main->findChild<QLabel*>("Panel1");
    EXPECT_TRUE(waitUntil([&] { return panel->text() == "Line 1"; }));
    activeDocument(*main)->code->setSelStart(34); // the closing brace
    EXPECT_TRUE(waitUntil([&] { return panel->text() == "Line 4"; }));
}

// The line and column are the active document's: another window brought to
// the front, or the front one closed, shows the caret of the one in front.
TEST(DocumentWindows, TheStatusLineFollowsTheActiveDocument) {
    LoadedMainWindow main;
    QTemporaryDir dir;
    frmDocument* first = main->documents().openAtLine(writeFile(dir, "g_main.c", kSource), 4);
    frmDocument* second = main->documents().openAtLine(writeFile(dir, "g_cmds.c", kSource), 2);
    ASSERT_TRUE(first && second);
    QLabel* panel = main->findChild<QLabel*>("Panel1");
    QLabel* place = main->findChild<QLabel*>("sbCaretPlace");
    EXPECT_TRUE(waitUntil([&] { return panel->text() == "Line 2"; }));
    mdiArea(*main)->setActiveSubWindow(first);
    EXPECT_TRUE(waitUntil([&] { return panel->text() == "Line 4"; })) << "brought to the front";
    EXPECT_EQ(place->text(), QString("Ln 4, Col 1"));
    first->close();
    EXPECT_TRUE(waitUntil([&] { return panel->text() == "Line 2"; })) << "the front one closed";
    EXPECT_EQ(place->text(), QString("Ln 2, Col 1"));
}

TEST(DocumentWindows, CommandLineOfTheFirstStartOpensItsFile) {
    QTemporaryDir dir;
    const QString path = writeFile(dir, "bg misc.c", kSource);
    LoadedMainWindow main("\"" + path + "\"");
    EXPECT_EQ(captions(*main), QStringList({path}));
}
