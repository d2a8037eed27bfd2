// Long work in slices: a large file, paste or block command goes on after the
// call returns, with the text read-only, and ends as the short one would.
#include "EditorTestSupport.h"

#include "editor/SlicedWork.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace editor_test;

namespace {

// Far more than a slice does at once.
QByteArray largeSource(int lines = 6000) {
    QByteArray out;
    for (int i = 0; i < lines; ++i)
        out += "\tint x" + QByteArray::number(i) + " = 1; /* note */ // more\n";
    return out;
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    // A file that cannot be opened yields an empty array, which makes a comparison with non-empty
    // source fail. Without the Text flag, line breaks are read byte for byte.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Pass, LargeFileIsColouredAfterLoadFileReturns) {
    ControlFixture f;
    const QByteArray source = largeSource();
    const QString path = f.writeFile("big.c", source);
    // The signals are recorded in one list from before the load on, so the test can check their
    // order and not just their number.
    QStringList events;
    QObject::connect(f.control.get(), &srcText::ProgressStart, [&] { events << "start"; });
    QObject::connect(f.control.get(), &srcText::ProgressComplete, [&] { events << "complete"; });
    QObject::connect(f.control.get(), &srcText::FileLoaded, [&] { events << "loaded"; });
    ASSERT_TRUE(f.control->LoadFile(path, 1));
    // LoadFile returns with the colouring still under way; if the file were small enough to finish
    // at once, the checks on the state in between would test nothing.
    ASSERT_TRUE(f.control->PassRunning());
    EXPECT_TRUE(f.box().isReadOnly());
    EXPECT_EQ(f.control->Mode(), 6);
    EXPECT_FALSE(events.contains("loaded"));
    ASSERT_TRUE(waitForPass(*f.control));
    // FileLoaded comes last, after the colouring is complete, so a host that waits for it finds
    // the text coloured and editable.
    EXPECT_EQ(events, QStringList({"start", "complete", "loaded"}));
    EXPECT_FALSE(f.box().isReadOnly());
    EXPECT_TRUE(f.control->Saved());
    EXPECT_FALSE(f.control->Modified());
    EXPECT_EQ(f.control->FileName(), path);
    EXPECT_EQ(colourOf(*f.control, "int", 5999), darkBlue);
    EXPECT_EQ(uniformColourOf(*f.control, "/* note */", 5999), green);
    EXPECT_EQ(f.control->SelStart(), 0);
    f.control->Undo();
    // The count is the file's size plus one for each of the 6000 breaks, since \n became \r\n.
    // Undo right after the load must not empty the box.
    EXPECT_EQ(f.control->CharacterCount(), source.size() + 6000) << "loading is no undo step";
}

// The first screen of a large file is in the window, coloured, while the
// rest is still coloured; once all is in, every line has the colours of a
// whole pass, the first ones too.
TEST(Pass, TheFirstScreenOfALargeFileComesFirst) {
    ControlFixture f;
    // The comment runs over a line break, so the first screen is right only if the state at the
    // end of one line is carried into the next. The string at the far end holds an opener that
    // must not turn the code after it into a comment.
    QByteArray source = "/* a comment\n that goes on */ int first;\n" + largeSource();
    source += "char *s = \"/*\"; int after;\n";
    // A budget of zero makes the work hand back control as early as it can, which makes the state
    // between first screen and finished text observable. It has to be set before the load starts.
    f.control->findChild<editor::SlicedWork*>("pass")->setSliceBudgetMs(0);
    QSignalSpy coloured(f.control.get(), &srcText::ProgressComplete);
    // What the window holds when the first text goes in.
    int linesIn = 0;
    qint64 commentColour = -3, keywordColour = -3;
    bool whileColouring = false;
    QObject::connect(&f.box(), &editor::RichTextBox::textEdited, [&] {
        // Takes one snapshot, at the first edit that leaves at least two lines in the box; later
        // edits find linesIn set and return.
        if (linesIn != 0 || f.box().lineCount() < 2)
            return;
        linesIn = f.box().lineCount();
        // No ProgressComplete yet and a pass still running together prove that the text went in
        // before the colouring was done.
        whileColouring = coloured.count() == 0 && f.control->PassRunning();
        commentColour = uniformColourOf(*f.control, "/* a comment\r\n that goes on */");
        keywordColour = colourOf(*f.control, "int first");
    });
    ASSERT_TRUE(f.control->LoadFile(f.writeFile("big.c", source), 1));
    ASSERT_TRUE(test_support::waitUntil([&] { return linesIn > 0; }));
    EXPECT_TRUE(whileColouring) << "in before the rest is coloured";
    EXPECT_GT(linesIn, 1);
    EXPECT_LT(linesIn, 6000);
    EXPECT_EQ(commentColour, green);
    EXPECT_EQ(keywordColour, darkBlue);
    ASSERT_TRUE(waitForPass(*f.control));
    // A second control coloured directly serves as the reference: loading piece by piece must end
    // in the very same colour runs.
    ControlFixture whole;
    whole.setColouredC(QString::fromUtf8(source));
    EXPECT_EQ(runsOf(f.box().content()), runsOf(whole.box().content()));
}

TEST(Pass, SaveDuringTheLoadWritesTheWholeText) {
    ControlFixture f;
    // Every kind of break, a line longer than a block of the document and a
    // character the document keeps for itself.
    const QByteArray source = largeSource() + "a\r\nb\rc\n" + QByteArray(9000, 'x') +
                              "\xe2\x80\xa9y\r\n" + largeSource(100);
    ASSERT_TRUE(f.control->LoadFile(f.writeFile("big.c", source), 1));
    // Makes sure that the save below really happens in the middle of the load.
    ASSERT_TRUE(f.control->PassRunning());
    const QString saved = f.dir.filePath("saved.c");
    ASSERT_TRUE(f.control->SaveFile(saved, 1));
    // The comparison is by bytes, so the mixed \n, \r\n and \r breaks must each come back as they
    // were, although the control shows them all as \r\n.
    EXPECT_EQ(bytesOf(saved), source);
    ASSERT_TRUE(waitForPass(*f.control));
}

// The document holds a very long line in several blocks; the engine sees
// it whole, on a load as in place.
TEST(Pass, ALongLineIsColouredAsOneLine) {
    ControlFixture f;
    // Four characters repeated 2000 times give 8000. If the engine saw the pieces separately, the
    // later ones would start outside the string or comment and their keywords would turn blue.
    const QString words = QString("int ").repeated(2000);
    const QString source =
        "char *s = \"" + words + "\"; int after;\n// " + words + "end\nint next;\n";
    ASSERT_TRUE(f.control->LoadFile(f.writeFile("long.c", source.toUtf8()), 1));
    ASSERT_TRUE(waitForPass(*f.control));
    // Three lines end in a break and an empty one follows, which makes four however many blocks
    // hold them.
    ASSERT_EQ(f.box().lineCount(), 4);
    // The first round checks the colours the load left; the call at the end of the body colours
    // the text in place for the second round.
    for (const char* pass : {"load", "in place"}) {
        EXPECT_EQ(uniformColourOf(*f.control, "\"" + words + "\""), black) << pass;
        // The search includes the following word because the long string before it already
        // contains 2000 matches for "int" alone.
        EXPECT_EQ(colourOf(*f.control, "int after"), darkBlue) << pass;
        EXPECT_EQ(uniformColourOf(*f.control, "// " + words + "end"), green) << pass;
        EXPECT_EQ(colourOf(*f.control, "int next"), darkBlue) << pass;
        f.control->ColourDocument(6);
        ASSERT_TRUE(waitForPass(*f.control));
    }
    const QString saved = f.dir.filePath("saved.c");
    ASSERT_TRUE(f.control->SaveFile(saved, 1));
    EXPECT_EQ(bytesOf(saved), source.toUtf8());
}

// The host reads and replaces the whole text while a load goes in: it reads
// all of it, and the load ends before the text is replaced.
TEST(Pass, TheWholeTextIsReadAndReplacedDuringALoad) {
    ControlFixture f;
    const QByteArray source = largeSource() + QByteArray(9000, 'x') + "\nint last;\n";
    ASSERT_TRUE(f.control->LoadFile(f.writeFile("big.c", source), 1));
    ASSERT_TRUE(f.control->PassRunning());
    const QString whole = QString::fromUtf8(source).replace("\n", "\r\n");
    EXPECT_EQ(f.control->Text(), whole);
    const QString rtf = f.control->TextRTF();
    QStringList events;
    // Connected only now, so the list shows what setTextRTF itself sets off. Both signals must
    // have arrived by the time it returns, with no event loop run in between.
    QObject::connect(f.control.get(), &srcText::FileLoaded, [&] { events << "loaded"; });
    QObject::connect(f.control.get(), &srcText::PassEnded, [&] { events << "ended"; });
    f.control->setTextRTF(rtf);
    EXPECT_EQ(events, QStringList({"loaded", "ended"}));
    EXPECT_FALSE(f.control->PassRunning());
    EXPECT_EQ(f.control->Text(), whole);
}

// While a pass runs, edits by the host and by the keyboard are dropped, not queued: none of them
// shows up after the pass, and the text still counts as unmodified.
TEST(Pass, TheTextWaitsForThePass) {
    ControlFixture f;
    ASSERT_TRUE(f.control->LoadFile(f.writeFile("big.c", largeSource()), 1));
    ASSERT_TRUE(f.control->PassRunning());
    f.control->InsertCode("edit ");
    f.control->CommentBlock();
    f.control->setSelText("gone");
    QTest::keyClicks(&f.box(), "typed");
    ASSERT_TRUE(waitForPass(*f.control));
    EXPECT_TRUE(f.control->Text().startsWith("\tint x0 = 1;")) << "nothing changed meanwhile";
    EXPECT_FALSE(f.control->Modified());
    QTest::keyClicks(&f.box(), "typed");
    EXPECT_TRUE(f.control->Text().startsWith("typed\tint x0")) << "the text is editable again";
}

// The fixture lives on the heap so that it can be destroyed in the middle of a pass. Events are
// processed before, to let the work get going, and after, so that anything still pending would
// show itself once the control is gone.
TEST(Pass, ClosingDuringThePassEndsIt) {
    auto control = std::make_unique<ControlFixture>();
    ASSERT_TRUE(control->control->LoadFile(control->writeFile("big.c", largeSource()), 1));
    ASSERT_TRUE(control->control->PassRunning());
    QApplication::processEvents();
    control.reset();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "no hourglass left behind";
}

TEST(Pass, LargePasteGoesInIndentedAsOneUndoStep) {
    ControlFixture f;
    f.setColouredC("void f(void)\n{\n\t\n}\n");
    const QByteArray code = largeSource(4000);
    QApplication::clipboard()->setText(QString::fromUtf8(code));
    f.control->setSelStart(f.box().lineIndex(2) + 1);
    f.control->Paste();
    ASSERT_TRUE(f.control->PassRunning());
    ASSERT_TRUE(waitForPass(*f.control));
    const QStringList lines = f.control->Text().split("\r\n");
    // The text had five lines, counting the empty one at the end, and each of the 4000 pasted
    // breaks adds one.
    ASSERT_EQ(lines.size(), 4000 + 5);
    EXPECT_EQ(lines[2], "\t\tint x0 = 1; /* note */ // more") << "the first line keeps its own";
    // The line where the code began now starts with two tabs, the one already there and the one
    // pasted. Those two go before each later line, which has its own tab too, hence three.
    EXPECT_EQ(lines[3], "\t\t\tint x1 = 1; /* note */ // more")
        << "the others get the indentation of the line the code began";
    EXPECT_EQ(lines[4002], "\t\t") << "so does the line after the last break";
    EXPECT_EQ(colourOf(*f.control, "int x3999"), darkBlue);
    EXPECT_EQ(f.control->SelStart(), f.control->Text().lastIndexOf("\r\n}")) << "caret after it";
    f.control->Undo();
    EXPECT_EQ(f.control->Text(), "void f(void)\r\n{\r\n\t\r\n}\r\n");
}

TEST(Pass, BlockCommandOverManyLinesIsOneUndoStep) {
    ControlFixture f;
    const QString text = QString::fromUtf8(largeSource());
    f.setColouredC(text);
    f.control->SelectAll();
    f.control->CommentBlock();
    ASSERT_TRUE(f.control->PassRunning());
    ASSERT_TRUE(waitForPass(*f.control));
    EXPECT_TRUE(f.control->Text().startsWith("//\tint x0"));
    EXPECT_EQ(uniformColourOf(*f.control, "//\tint x5999 = 1; /* note */ // more"), green);
    // The selection has grown with the inserted markers and still covers everything, so
    // UncommentBlock can follow without selecting again.
    EXPECT_EQ(f.control->SelLength(), f.control->CharacterCount());
    f.control->UncommentBlock();
    ASSERT_TRUE(waitForPass(*f.control));
    EXPECT_EQ(colourOf(*f.control, "int x5999"), darkBlue);
    // Two commands need two undos, however many slices each of them took.
    f.control->Undo();
    f.control->Undo();
    // replace() changes the string it is called on, so it works on a copy and not on the constant
    // text.
    EXPECT_EQ(f.control->Text(), QString(text).replace("\n", "\r\n"));
}

} // namespace
