#include "documents/DocumentCommands.h"
#include "documents/frmDocument.h"
#include "editor/srcText.h"
#include "platform/ScriptedDialogs.h"
#include "support/DocumentWindows.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QFontInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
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
    EXPECT_TRUE(QFontInfo(code->Font()).fixedPitch());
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

TEST(DocumentWindows, SameFileTwiceGivesTwoWindowsAndMissingFileAnEmptyOne) {
    LoadedMainWindow main;
    QTemporaryDir dir;
    const QString path = writeFile(dir, "g_main.c", kSource);
    const QString missing = dir.filePath("gone.c");
    main->OpenDocument(path);
    main->OpenDocument(path);
    main->OpenDocument(missing);
    EXPECT_EQ(captions(*main), QStringList({path, path, missing}));
    EXPECT_TRUE(activeDocument(*main)->code->Text().isEmpty());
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

TEST(DocumentWindows, CommandLineOfTheFirstStartOpensItsFile) {
    QTemporaryDir dir;
    const QString path = writeFile(dir, "bg misc.c", kSource);
    LoadedMainWindow main("\"" + path + "\"");
    EXPECT_EQ(captions(*main), QStringList({path}));
}
