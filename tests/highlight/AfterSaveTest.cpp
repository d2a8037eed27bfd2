// The re-colouring after a save under a C name, through the real menus and
// scripted dialogs, and the step itself on a stand-in document.
#include "HighlightTestSupport.h"

#include "documents/DocumentNames.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/SlicedWork.h"
#include "editor/srcText.h"
#include "highlight/AfterSave.h"
#include "highlight/EditorAfterSave.h"
#include "platform/ScriptedDialogs.h"
#include "support/DocumentWindows.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace test_support;

namespace {

constexpr qint64 kBlue = 0xFF0000, kGreen = 0x8000;

// Each word's colour: B blue, G green, 0 black, a automatic.
std::string colours(const srcText& code) {
    return highlight_test::classes(code.RTFBox()->content(), [](qint64 colour) {
        return colour == kBlue ? 'B' : colour == kGreen ? 'G' : colour == 0 ? '0' : 'a';
    });
}

// A document typed as the user types it; its last line is not re-coloured
// by the editor, since the caret never left it.
frmDocument* typedDocument(frmMain& main) {
    main.NewDocument();
    typeInto(main, "int x;");
    QTest::keyClick(activeDocument(main)->code->RTFBox(), Qt::Key_Return);
    typeInto(main, "// note");
    QTest::keyClick(activeDocument(main)->code->RTFBox(), Qt::Key_Return);
    typeInto(main, "int y = trap_Milliseconds ( );");
    return activeDocument(main);
}

const char kTyped[] = "int x;\n// note\nint y = trap_Milliseconds ( );";

TEST(AfterSave, SavingUnderACNameRecoloursTheDocument) {
    for (const char* menu : {"mnuFileSaveAs", "mnuFileSave"}) {
        for (const char* name : {"g_main.c", "bg_public.h"}) {
            ScopedScriptedDialogs dialogs;
            LoadedMainWindow main;
            QTemporaryDir dir;
            frmDocument* document = typedDocument(*main);
            ASSERT_EQ(colours(*document->code), "int:B x;:0 / //:G note:G / int:0 y:0 =:0 "
                                                "trap_Milliseconds:0 (:0 );:0")
                << "the editor's own colours before";
            const int caret = document->code->SelStart();
            const QString path = dir.filePath(name);
            dialogs->answerSave(path);
            clickMenu(*main, menu);

            EXPECT_EQ(document->windowTitle(), path) << "the caption is back";
            EXPECT_EQ(colours(*document->code), "int:B x;:0 / //:G note:G / int:B y:0 =:0 "
                                                "trap_Milliseconds:B (:0 );:0")
                << menu << " " << name;
            EXPECT_EQ(document->code->Text(), QString(kTyped).replace("\n", "\r\n"));
            EXPECT_EQ(readBytes(path), QByteArray(kTyped));
            EXPECT_EQ(document->code->Mode(), 6) << "still a C document";
            EXPECT_EQ(document->code->SelStart(), caret);
            EXPECT_FALSE(document->code->Modified());
            EXPECT_TRUE(dialogs->messages().isEmpty());
        }
    }
}

TEST(AfterSave, OtherNamesAndPlainSavesKeepTheEditorsColours) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    QTemporaryDir dir;
    frmDocument* document = typedDocument(*main);
    const std::string before = colours(*document->code);
    for (const char* name : {"g_main.cpp", "g_main.C"}) {
        dialogs->answerSave(dir.filePath(name));
        clickMenu(*main, "mnuFileSaveAs");
        EXPECT_EQ(colours(*document->code), before) << name;
        EXPECT_EQ(document->code->Mode(), 6) << name;
    }
    // A name that picks no colouring takes the colours away.
    dialogs->answerSave(dir.filePath("notes.txt"));
    clickMenu(*main, "mnuFileSaveAs");
    EXPECT_EQ(document->code->Mode(), 9);
    EXPECT_EQ(colours(*document->code), "int:a x;:a / //:a note:a / int:a y:a =:a "
                                        "trap_Milliseconds:a (:a );:a");
    // Saving a named document again writes it, without a dialog or colouring.
    dialogs->answerSave(dir.filePath("g_main.c"));
    clickMenu(*main, "mnuFileSaveAs");
    typeInto(*main, " int z;");
    const auto dialogsBefore = dialogs->calls.size();
    clickMenu(*main, "mnuFileSave");
    EXPECT_EQ(dialogs->calls.size(), dialogsBefore);
    EXPECT_EQ(readBytes(dir.filePath("g_main.c")), QByteArray(kTyped) + " int z;");
    EXPECT_EQ(colours(*document->code), "int:B x;:0 / //:G note:G / int:B y:0 =:0 "
                                        "trap_Milliseconds:B (:0 );:0 int:0 z;:0");
}

// A page saved under a C name becomes a C document first, so the step after
// the save colours C, not an HTML page read as C.
TEST(AfterSave, AnotherModeSavedUnderACNameTurnsToC) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    QTemporaryDir dir;
    main->OpenDocument(writeFile(dir, "page.html", "<b>int</b> x;\n/* c */ int y;\n"));
    frmDocument* document = activeDocument(*main);
    ASSERT_TRUE(waitForPass(*document));
    ASSERT_EQ(document->code->Mode(), 1);
    dialogs->answerSave(dir.filePath("page.c"));
    clickMenu(*main, "mnuFileSaveAs");
    ASSERT_TRUE(waitForPass(*document));
    EXPECT_EQ(document->code->Mode(), 6);
    EXPECT_EQ(colours(*document->code), "<b>int</b>:0 x;:0 / /*:G c:G */:G int:B y;:0 / ");
}

TEST(AfterSave, TheViewStaysWhereTheUserWas) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    QTemporaryDir dir;
    main->NewDocument();
    srcText& code = *activeDocument(*main)->code;
    QString text;
    for (int i = 0; i < 400; ++i)
        text += QString("int line%1;\n").arg(i);
    code.setText(text);
    code.SetSelection(code.RTFBox()->lineIndex(250), code.RTFBox()->lineIndex(251));
    code.RTFBox()->verticalScrollBar()->setValue(240);
    const int firstLine = code.GetFirstLineVisible();
    ASSERT_GT(firstLine, 200);
    dialogs->answerSave(dir.filePath("g_lines.c"));
    clickMenu(*main, "mnuFileSaveAs");
    ASSERT_EQ(colours(code).substr(0, 6), "int:B ") << "it ran";
    EXPECT_EQ(code.GetFirstLineVisible(), firstLine);
    EXPECT_EQ(code.SelStart(), code.RTFBox()->lineIndex(250));
    EXPECT_EQ(code.SelLength(), code.RTFBox()->lineIndex(251) - code.RTFBox()->lineIndex(250));
}

// C of more stretches than one, with a block comment and a string that each
// run over more than a stretch, so that stretches begin inside both.
QString textOfManyStretches() {
    const qsizetype stretch = srcText::recolourPartSize;
    QString text;
    auto linesUpTo = [&](qsizetype size, const QString& line) {
        for (const qsizetype end = text.size() + size; text.size() < end;)
            text += line;
    };
    linesUpTo(stretch / 3, "int y = trap_Milliseconds ( ); // now\n");
    text += "/* a comment\n";
    linesUpTo(stretch + stretch / 2, "   of many lines, int return\n");
    text += "*/\n";
    linesUpTo(stretch / 3, "if ( x == 1 ) return 0;\n");
    text += "char *s = \"a string\n";
    linesUpTo(stretch + stretch / 2, "that goes on int return\n");
    text += "to here\" ;\n";
    linesUpTo(stretch / 3, "void G_Main ( void ) { }\n");
    text += "int z"; // no break at the end
    return text;
}

// Every character's colour, breaks left out.
QVector<qint64> characterColours(const rtf::Document& document) {
    QVector<qint64> out;
    for (const rtf::Run& run : document.runs)
        for (const QChar c : run.text)
            if (c != QLatin1Char('\n'))
                out << run.format.colour;
    return out;
}

QString shippedSyntax() {
    return programDir() + "/tarnwix.stx";
}

TEST(AfterSave, ALargeTextIsColouredByStretchesAsInOneRun) {
    highlight::programHighlightColours() = highlight::standardHighlightColours();
    QWidget window;
    window.setWindowTitle("/mods/g_big.c");
    auto* code = new srcText(&window);
    code->setText(textOfManyStretches());
    code->setModified(false); // as saved
    const QString text = code->Text();

    highlight::SyntaxDefinition syntax;
    ASSERT_TRUE(syntax.LoadSyntaxFile(shippedSyntax()));
    highlight::RtfHighlighter oneRun(syntax, highlight::standardHighlightColours());
    const rtf::Document expected = rtf::read(*oneRun.Highlight(code->TextRTF()));

    QStringList captions;
    QObject::connect(&window, &QWidget::windowTitleChanged,
                     [&](const QString& caption) { captions << caption; });
    highlight::recolourAfterSave(window, *code, shippedSyntax());
    ASSERT_TRUE(code->PassRunning()) << "a large text is done after the call";
    ASSERT_TRUE(waitUntil([&] { return !code->PassRunning(); }, 60000));
    EXPECT_EQ(captions, QStringList({"/mods/g_big.c - Color Coding...", "/mods/g_big.c"}));
    EXPECT_EQ(code->Text(), text);
    EXPECT_FALSE(code->Modified());
    const QVector<qint64> coloured = characterColours(code->RTFBox()->content());
    ASSERT_EQ(coloured.size(), characterColours(expected).size());
    EXPECT_TRUE(coloured == characterColours(expected));
    const qint64 commentColour = highlight::standardHighlightColours()[2];
    EXPECT_TRUE(coloured.contains(commentColour));
}

// A document window saved under a C name with a large text, its re-colouring
// under way.
frmDocument* recolouringDocument(frmMain& main, ScopedScriptedDialogs& dialogs,
                                 const QString& path) {
    main.NewDocument();
    frmDocument* document = activeDocument(main);
    document->code->setText(textOfManyStretches());
    // A stretch or so per slice, so that the pass is still under way when
    // the test acts.
    document->code->findChild<editor::SlicedWork*>("pass")->setSliceBudgetMs(0);
    dialogs->answerSave(path);
    clickMenu(main, "mnuFileSaveAs");
    return document->code->PassRunning() ? document : nullptr;
}

TEST(AfterSave, AWindowClosedWhileItIsColouredGoesAndItsFileStays) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    QTemporaryDir dir;
    const QString path = dir.filePath("g_big.c");
    QPointer<frmDocument> document = recolouringDocument(*main, dialogs, path);
    ASSERT_TRUE(document);
    // As a click would close it: from the event loop.
    QTimer::singleShot(0, document, [document] { document->close(); });
    ASSERT_TRUE(waitUntil([&] { return document.isNull(); }));
    EXPECT_EQ(readBytes(path), textOfManyStretches().toUtf8());
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

TEST(AfterSave, ALoadDuringTheColouringGivesTheCaptionBack) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    QTemporaryDir dir;
    const QString path = dir.filePath("g_big.c");
    frmDocument* document = recolouringDocument(*main, dialogs, path);
    ASSERT_TRUE(document);
    ASSERT_TRUE(waitUntil([&] { return document->windowTitle().endsWith("Color Coding..."); }));
    ASSERT_TRUE(document->code->PassRunning());
    ASSERT_TRUE(document->code->LoadFile(writeFile(dir, "g_small.c", "int x;\n"), 1));
    EXPECT_EQ(documents::captionPath(document->windowTitle()), path);
    EXPECT_TRUE(waitForPass(*document));
    EXPECT_EQ(document->code->Text(), "int x;\r\n");
}

// Hands its RTF over in one stretch.
class StandInDocument : public highlight::SavedDocument {
public:
    QString caption() const override { return captions.last(); }
    void setCaption(const QString& caption) override { captions << caption; }
    void recolourByParts(Part part, std::function<void()> ended) override {
        if (const std::optional<QString> coloured = part(rtf))
            rtf = *coloured;
        ended();
    }
    QStringList captions{"/mods/g_main.c"};
    QString rtf;
};

TEST(AfterSave, WithoutASyntaxFileEveryWordIsPlain) {
    highlight::programHighlightColours() = highlight::standardHighlightColours();
    auto document = std::make_shared<StandInDocument>();
    document->rtf = highlight_test::rtfOfText("int x; // c\n/* d */", 0x7F0000);
    highlight::recolourSavedDocument(document, "/no/such/folder/tarnwix.stx");
    EXPECT_EQ(highlight_test::classes(rtf::read(document->rtf),
                                      [](qint64 colour) { return colour == 0 ? 'P' : '?'; }),
              "int:P x;:P //:P c:P / /*:P d:P */:P");
    EXPECT_EQ(document->captions, QStringList({"/mods/g_main.c", "/mods/g_main.c - Color Coding...",
                                               "/mods/g_main.c"}));
}

TEST(AfterSave, ARunThatCannotStartLeavesTheDocument) {
    auto document = std::make_shared<StandInDocument>();
    document->rtf = "{\\rtf1{\\colortbl ;\\red1\r\nint x\\par\r\n";
    highlight::recolourSavedDocument(document, "/no/such/folder/tarnwix.stx");
    EXPECT_EQ(document->rtf, "{\\rtf1{\\colortbl ;\\red1\r\nint x\\par\r\n");
    EXPECT_EQ(document->captions, QStringList({"/mods/g_main.c"}));
}

} // namespace
