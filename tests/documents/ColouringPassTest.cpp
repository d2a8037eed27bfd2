// A large file is coloured while the program goes on: closing its window or
// the main window, a command forwarded by a second start and the window
// arrangements may all come in the middle, and nothing may run on a window
// that is gone.
#include "documents/DocumentCommands.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/SlicedWork.h"
#include "editor/srcText.h"
#include "mainwindow/frmMain.h"
#include "platform/ScriptedDialogs.h"
#include "support/DocumentWindows.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace test_support;

namespace {

// The main window as the program makes it: it deletes itself when closed.
class OwnedMainWindow {
public:
    OwnedMainWindow() {
        auto* main = new frmMain;
        main->setAttribute(Qt::WA_DeleteOnClose);
        main->Form_Load();
        window = main;
        (void)QTest::qWaitForWindowExposed(main);
    }
    ~OwnedMainWindow() {
        if (window)
            window->close();
        waitUntil([this] { return window.isNull(); });
    }
    frmMain* operator->() const { return window.data(); }
    frmMain& operator*() const { return *window; }

    QPointer<frmMain> window;
};

QString largeSource(const QTemporaryDir& dir, const QString& name) {
    QByteArray text;
    for (int i = 0; i < 20000; ++i)
        text += "/* entity " + QByteArray::number(i) + " */\nint G_Think( gentity_t *ent );\n";
    return writeFile(dir, name, text);
}

// Runs `then` the moment the next document window's editor begins to colour.
void whenColouringBegins(frmMain& main, std::function<void(frmDocument*)> then) {
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection =
        QObject::connect(test_support::mdiArea(main), &QMdiArea::subWindowActivated,
                         [connection, then](QMdiSubWindow* w) {
                             auto* document = qobject_cast<frmDocument*>(w);
                             if (!document)
                                 return;
                             QObject::disconnect(*connection);
                             QObject::connect(
                                 document->code, &srcText::ProgressStart, document,
                                 [document, then] { then(document); }, Qt::SingleShotConnection);
                         });
}

bool coloured(const frmDocument& document) {
    return !document.code->PassRunning() && !document.windowTitle().endsWith("Coding...");
}

TEST(ColouringPass, DocumentClosedMeanwhileGoesAndTheProgramGoesOn) {
    OwnedMainWindow main;
    QTemporaryDir dir;
    QPointer<frmDocument> closed;
    whenColouringBegins(*main.window, [&](frmDocument* document) {
        closed = document;
        document->close();
    });
    main->OpenDocument(largeSource(dir, "g_big.c"));
    ASSERT_TRUE(waitUntil([&] {
        return !closed.isNull() || test_support::mdiArea(*main)->subWindowList().isEmpty();
    }));
    ASSERT_TRUE(waitUntil([&] { return closed.isNull(); }));
    EXPECT_TRUE(test_support::mdiArea(*main)->subWindowList().isEmpty());
    const QString small = writeFile(dir, "g_small.c", "int x;\n");
    main->OpenDocument(small);
    EXPECT_EQ(captions(*main.window), QStringList({small}));
}

TEST(ColouringPass, MainWindowClosedMeanwhileCloses) {
    OwnedMainWindow main;
    QTemporaryDir dir;
    bool asked = false;
    whenColouringBegins(*main.window, [&](frmDocument*) {
        asked = true;
        main->close();
    });
    main->OpenDocument(largeSource(dir, "g_big.c"));
    EXPECT_TRUE(waitUntil([&] { return main.window.isNull(); }));
    EXPECT_TRUE(asked);
}

TEST(ColouringPass, ForwardedCommandMeanwhileOpensItsFileToo) {
    OwnedMainWindow main;
    QTemporaryDir dir;
    const QString big = largeSource(dir, "g_big.c");
    const QString other = largeSource(dir, "g_other.c");
    whenColouringBegins(*main.window,
                        [&](frmDocument*) { main->ParseCommand("\"" + other + "\""); });
    main->OpenDocument(big);
    ASSERT_TRUE(
        waitUntil([&] { return test_support::mdiArea(*main)->subWindowList().size() == 2; }));
    ASSERT_TRUE(waitUntil(
        [&] {
            for (QMdiSubWindow* w : test_support::mdiArea(*main)->subWindowList())
                if (!coloured(*qobject_cast<frmDocument*>(w)))
                    return false;
            return true;
        },
        60000));
    EXPECT_EQ(captions(*main.window), QStringList({big, other}));
    for (QMdiSubWindow* w : test_support::mdiArea(*main)->subWindowList()) {
        srcText& code = *qobject_cast<frmDocument*>(w)->code;
        EXPECT_EQ(code.Text().count("\r\n"), 40000);
        EXPECT_EQ(code.RTFBox()->content().runs.last().format.colour, 0);
    }
}

TEST(ColouringPass, WindowArrangedMeanwhileIsColouredAsUsual) {
    OwnedMainWindow main;
    QTemporaryDir dir;
    const QString big = largeSource(dir, "g_big.c");
    main->NewDocument();
    QString captionMeanwhile;
    whenColouringBegins(*main.window, [&](frmDocument* document) {
        captionMeanwhile = document->windowTitle();
        clickMenu(*main.window, "mnuWindowCascade");
    });
    main->PendingCaretPos = 1000;
    main->OpenDocument(big);
    frmDocument* document = activeDocument(*main.window);
    ASSERT_TRUE(waitUntil([&] { return coloured(*document); }, 60000));
    EXPECT_EQ(captionMeanwhile, big + " - Colour Coding...");
    EXPECT_EQ(document->windowTitle(), big);
    EXPECT_EQ(document->code->SelStart(), 1000) << "the pending caret, once the text is in";
    EXPECT_FALSE(document->bDirty);
    EXPECT_EQ(document->code->RTFBox()->content().runs.size(), 5 * 20000)
        << "each comment, the two keywords and the text after each";
}

// Save As while a large file goes in: the file gets all of it, the window
// keeps the new name, and the after-save colouring of a C name keeps all of
// the text too.
TEST(ColouringPass, SavedAsMeanwhileKeepsTheWholeTextAndTheNewName) {
    for (const char* name : {"g_copy.c", "notes.txt"}) {
        ScopedScriptedDialogs dialogs;
        OwnedMainWindow main;
        QTemporaryDir dir;
        const QString big = largeSource(dir, "g_big.c");
        const QString copy = dir.filePath(name);
        main->OpenDocument(big);
        frmDocument* document = activeDocument(*main.window);
        ASSERT_TRUE(document->code->PassRunning());
        dialogs->answerSave(copy);
        clickMenu(*main.window, "mnuFileSaveAs");
        ASSERT_TRUE(waitUntil([&] { return !document->code->PassRunning(); }, 60000));
        EXPECT_EQ(readBytes(copy), readBytes(big)) << name;
        EXPECT_EQ(document->windowTitle().toStdString(), copy.toStdString());
        EXPECT_EQ(document->code->Text().count("\r\n"), 40000) << name;
        EXPECT_FALSE(document->bDirty) << name;
    }
}

// Save while the caption says the text is being coloured, at the load and
// after a Save As, writes the file the caption names and nothing beside it.
TEST(ColouringPass, SaveMeanwhileWritesTheFileTheCaptionNames) {
    ScopedScriptedDialogs dialogs;
    OwnedMainWindow main;
    QTemporaryDir dir;
    const QString big = largeSource(dir, "g_big.c");
    const QByteArray source = readBytes(big);
    main->OpenDocument(big);
    frmDocument* document = activeDocument(*main.window);
    ASSERT_TRUE(document->code->PassRunning());
    ASSERT_EQ(document->windowTitle(), big + " - Colour Coding...");
    clickMenu(*main.window, "mnuFileSave");
    ASSERT_TRUE(waitUntil([&] { return coloured(*document); }, 60000));

    const QString copy = dir.filePath("g_copy.c");
    document->code->findChild<editor::SlicedWork*>("pass")->setSliceBudgetMs(0);
    dialogs->answerSave(copy);
    clickMenu(*main.window, "mnuFileSaveAs");
    ASSERT_TRUE(waitUntil([&] { return document->windowTitle() == copy + " - Color Coding..."; }));
    clickMenu(*main.window, "mnuFileSave");
    ASSERT_TRUE(waitUntil([&] { return coloured(*document); }, 60000));

    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).join(", ").toStdString(),
              "g_big.c, g_copy.c");
    EXPECT_EQ(readBytes(big), source);
    EXPECT_EQ(readBytes(copy), source);
    EXPECT_EQ(document->windowTitle(), copy);
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

// A file of another language is read first and then coloured in its mode:
// the caption waits for both.
TEST(ColouringPass, AFileOfAnotherLanguageIsTitledOnceColoured) {
    OwnedMainWindow main;
    QTemporaryDir dir;
    QByteArray page;
    for (int i = 0; i < 8000; ++i)
        page += "<p class=\"n\">paragraph " + QByteArray::number(i) + "</p>\n";
    const QString path = writeFile(dir, "big.html", page);
    QString captionMeanwhile;
    int modeMeanwhile = -1;
    whenColouringBegins(*main.window, [&](frmDocument* document) {
        captionMeanwhile = document->windowTitle();
        modeMeanwhile = document->code->Mode();
    });
    main->OpenDocument(path);
    frmDocument* document = activeDocument(*main.window);
    ASSERT_TRUE(waitUntil([&] { return coloured(*document); }, 60000));
    EXPECT_EQ(captionMeanwhile, path + " - Colour Coding...");
    EXPECT_EQ(modeMeanwhile, 1);
    EXPECT_EQ(document->windowTitle(), path);
    EXPECT_EQ(document->code->RTFBox()->content().runs.last().format.colour, 0xBF0000)
        << "the last tag";
    EXPECT_FALSE(document->bDirty);
}

// A build message opens its file at the line: once the text is in.
TEST(ColouringPass, OpenAtLineLandsOnTheLineOfALargeFile) {
    ScopedScriptedDialogs dialogs;
    OwnedMainWindow main;
    QTemporaryDir dir;
    const QString big = largeSource(dir, "g_big.c");
    frmDocument* document = main->documents().openAtLine(big, 30001);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->code->PassRunning());
    EXPECT_EQ(main->documents().openAtLine(big, 20001), document)
        << "the window that is still loading the file";
    ASSERT_TRUE(waitForPass(*document));
    EXPECT_EQ(document->code->SelStart(), document->code->RTFBox()->lineIndex(20000));
    EXPECT_EQ(main->documents().openAtLine(dir.path(), 3), nullptr) << "a folder opens nothing";
    EXPECT_EQ(captions(*main.window), QStringList({big}));
}

} // namespace
