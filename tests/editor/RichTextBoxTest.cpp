// The rich-text box: CR LF positions, selection rules, events, undo, files,
// clipboard and printing.
#include "editor/RichTextBox.h"

#include "platform/TextFile.h"

#include "EditorTestSupport.h"
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using editor::RichTextBox;

namespace {

// Drives a RichTextBox through its calls and through simulated key presses, then checks the text,
// positions, colours and events it reports. Positions count a line break as two characters, so the
// expected numbers run ahead of the number of visible letters. Tests that type or select mostly
// use ShownBox, which sizes and shows the box first; those about files and printing make a bare
// one. The caret and selection carry over from call to call within a test, so the order of the
// lines matters.
struct ShownBox {
    ShownBox() {
        box.resize(400, 300);
        box.show();
    }
    RichTextBox box;
};

TEST(RichTextBox, PositionsCountLineBreaksAsTwo) {
    ShownBox s;
    RichTextBox& box = s.box;
    // LF and CR LF in the input both come out as CR LF. The length is then 2+2 for "ab", 2+2 for
    // "cd", 2 for the empty line and 3 for "xyz", which makes 13.
    box.setText("ab\ncd\r\n\r\nxyz");
    EXPECT_EQ(box.text(), "ab\r\ncd\r\n\r\nxyz");
    EXPECT_EQ(box.textLength(), 13);
    EXPECT_EQ(box.lineCount(), 4);
    struct Line {
        int position, line, index, length;
    };
    for (const Line& l : {Line{0, 0, 0, 2}, Line{2, 0, 0, 2}, Line{4, 1, 4, 2}, Line{8, 2, 8, 0},
                          Line{10, 3, 10, 3}, Line{13, 3, 10, 3}}) {
        EXPECT_EQ(box.lineFromChar(l.position), l.line) << l.position;
        EXPECT_EQ(box.lineIndex(l.line), l.index) << l.position;
        EXPECT_EQ(box.lineLength(l.position), l.length) << l.position;
    }
    EXPECT_EQ(box.lineIndex(9), -1);
    ASSERT_TRUE(box.setSelStart(3)); // between CR and LF: the end of the line
    EXPECT_EQ(box.selStart(), 2);
    ASSERT_TRUE(box.setSelStart(5));
    // Six positions from 5 take in "d", two whole breaks of two positions each, and "x".
    ASSERT_TRUE(box.setSelLength(6));
    EXPECT_EQ(box.selText(), "d\r\n\r\nx");
    // A refused call returns false and leaves the selection as it was. The text ends at 13, so a
    // start of 14 is too far, and so is a length of 9 from position 5.
    EXPECT_FALSE(box.setSelStart(-1));
    EXPECT_FALSE(box.setSelStart(14));
    EXPECT_FALSE(box.setSelLength(9));
    EXPECT_FALSE(box.setSelLength(-1));
    EXPECT_EQ(box.selStart(), 5);
    EXPECT_EQ(box.selLength(), 6);
    EXPECT_TRUE(box.setSelStart(7));
    EXPECT_EQ(box.selLength(), 0) << "setting the start collapses the selection";
    EXPECT_EQ(box.charAt(2), QLatin1Char('\r'));
    EXPECT_EQ(box.charAt(3), QLatin1Char('\n'));
    EXPECT_EQ(box.charAt(10), QLatin1Char('x'));
    EXPECT_EQ(box.findBackward("cd", 13), 4);
    // The match would cover 4 to 6, so a search back from 5 does not have all of it in range.
    EXPECT_EQ(box.findBackward("cd", 5), -1);
    EXPECT_EQ(box.findForward("yz", 0), 11);
    // This search ignores case, and an end of -1 sets no limit. In the next call "xyz" runs from
    // 10 to 13, so an end of 12 cuts it off.
    EXPECT_EQ(box.findText("CD", 0, -1), 4);
    EXPECT_EQ(box.findText("xyz", 0, 12), -1);
}

TEST(RichTextBox, TypedCharacterReportsSelectionBeforeChange) {
    ShownBox s;
    s.box.setText("abc");
    s.box.setSelStart(1);
    QStringList events;
    // Connected after the caret is placed, so that the list holds only what the key press raises.
    QObject::connect(&s.box, &RichTextBox::SelChange, [&] { events << "SelChange"; });
    QObject::connect(&s.box, &RichTextBox::Change, [&] { events << "Change"; });
    QTest::keyClick(&s.box, 'x');
    EXPECT_EQ(events, QStringList({"SelChange", "Change"}));
    EXPECT_EQ(s.box.text(), "axbc");
}

TEST(RichTextBox, KeyCodeSetToZeroStopsTheBox) {
    ShownBox s;
    s.box.setText("abc");
    QList<int> codes;
    // The arguments are references: the handler's change to keyCode goes back to the box, and zero
    // makes it drop the key. The code is recorded before that change, so 'Q' still shows in the
    // list.
    QObject::connect(&s.box, &RichTextBox::KeyDown, [&](int& keyCode, int& shift) {
        codes << keyCode << shift;
        if (keyCode == 'Q')
            keyCode = 0;
    });
    QTest::keyClick(&s.box, Qt::Key_Q, Qt::ShiftModifier);
    QTest::keyClick(&s.box, Qt::Key_Z);
    QTest::keyClick(&s.box, Qt::Key_Less);
    QTest::keyClick(&s.box, Qt::Key_QuoteDbl);
    QTest::keyClick(&s.box, Qt::Key_Return);
    // The list holds pairs of key code and shift. Shift itself comes first, as 16. The '<' is
    // reported as 188 and the double quote as 50, the code of '2', both with shift 1 although the
    // test passes no modifier for them.
    EXPECT_EQ(codes, QList<int>({16, 1, 'Q', 1, 'Z', 0, 188, 1, 50, 1, 13, 0}));
    EXPECT_EQ(s.box.text(), "z<\"\r\nabc") << "Q was stopped";
}

TEST(RichTextBox, ColouringJoinsTheTypingUndoStep) {
    ShownBox s;
    s.box.setText("one\ntwo");
    // Leaves nothing to undo from before, so that the first undo below meets the typing.
    s.box.document()->clearUndoRedoStacks();
    s.box.setSelStart(3);
    QTest::keyClicks(&s.box, " word");
    QTest::keyClick(&s.box, Qt::Key_Down);
    // Re-colour the typed line: same text, other colours and a spelling.
    s.box.setSelection(0, 8);
    s.box.replaceSelection({QString(), 9.75, {{"one ", {0}}, {"WORD", {0x7F0000}}}});
    EXPECT_EQ(s.box.text(), "one WORD\r\ntwo");
    // If the replacement were a step of its own, this undo would stop at "one word".
    s.box.undo();
    EXPECT_EQ(s.box.text(), "one\r\ntwo") << "one undo takes the word away";
    s.box.redo();
    EXPECT_EQ(s.box.text(), "one WORD\r\ntwo");
}

TEST(RichTextBox, SelectionFormatsAndTypingColour) {
    ShownBox s;
    s.box.setText("abcdef");
    s.box.setSelection(1, 3);
    s.box.setSelColor(0xFF);
    s.box.setSelBackColor(0x8080FF);
    EXPECT_EQ(s.box.selColor(), 0xFF);
    EXPECT_EQ(s.box.selBackColor(), 0x8080FF);
    s.box.setSelStart(6);
    // With nothing selected, the colour applies to the next typed character instead of to existing
    // text.
    s.box.setSelColor(0x8000);
    QTest::keyClick(&s.box, 'g');
    const rtf::Document doc = s.box.content();
    // Each entry is text@colour/back colour in decimal, with -1 where none is set: 8421631 is
    // 0x8080FF and 32768 is 0x8000.
    EXPECT_EQ(editor_test::runsOf(doc),
              QStringList({"a@-1/-1", "bc@255/8421631", "def@-1/-1", "g@32768/-1"}))
        << "g typed in the colour set on the empty selection";
    s.box.setBackColor(0xE0E0E0);
    EXPECT_EQ(s.box.backColor(), 0xE0E0E0);
    s.box.selectAll();
    s.box.setSelFont("Liberation Mono", 12);
    EXPECT_EQ(s.box.textCursor().charFormat().fontPointSize(), 12);
}

TEST(RichTextBox, RtfReplacementLeavesTheCaretAfterIt) {
    ShownBox s;
    s.box.setText("abc");
    s.box.setSelection(1, 2);
    rtf::Document doc;
    doc.runs = {{"X\nY", {0xFF}}};
    s.box.setSelRTF(rtf::write(doc));
    EXPECT_EQ(s.box.text(), "aX\r\nYc");
    // The inserted "X", break and "Y" take four positions, so the caret goes from 1 to 5.
    EXPECT_EQ(s.box.selStart(), 5);
    RichTextBox other;
    other.setTextRTF(s.box.textRTF());
    EXPECT_EQ(editor_test::runsOf(other.content()), editor_test::runsOf(s.box.content()));
}

TEST(RichTextBox, PlainFilesKeepTheirBytes) {
    QTemporaryDir dir;
    // CR LF breaks, LF breaks with bytes that are not valid UTF-8, and UTF-8 with multi-byte
    // characters: the box has to remember both breaks and encoding to give them back.
    for (const QByteArray& bytes :
         {QByteArray("int a;\r\nchar b;\r\n"), QByteArray("x\ny\n\xe9t\xe9\n"),
          QByteArray("caf\xc3\xa9\n// \xe2\x82\xac\n")}) {
        const QString path = dir.filePath("f.c");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Closing flushes the bytes to disk before the box reads them.
        f.close();
        RichTextBox box;
        ASSERT_TRUE(box.loadFile(path, 1));
        EXPECT_EQ(box.fileName(), path);
        const QString saved = dir.filePath("g.c");
        // A second name keeps the comparison from reading the source file by mistake.
        ASSERT_TRUE(box.saveFile(saved, 1));
        QFile g(saved);
        ASSERT_TRUE(g.open(QIODevice::ReadOnly));
        EXPECT_EQ(g.readAll(), bytes);
    }
    RichTextBox box;
    EXPECT_FALSE(box.loadFile(dir.filePath("missing.c"), 1));
}

TEST(RichTextBox, RtfFilesRoundTrip) {
    QTemporaryDir dir;
    RichTextBox box;
    box.setText("red\nplain");
    box.setSelection(0, 3);
    box.setSelColor(0xFF);
    // A last argument of 0 means RTF, where 1 means plain text.
    ASSERT_TRUE(box.saveFile(dir.filePath("a.rtf"), 0));
    RichTextBox other;
    ASSERT_TRUE(other.loadFile(dir.filePath("a.rtf"), 0));
    EXPECT_EQ(other.text(), "red\r\nplain");
    EXPECT_EQ(editor_test::runsOf(other.content()), editor_test::runsOf(box.content()));
}

TEST(RichTextBox, ClipboardCarriesTextAndRtf) {
    ShownBox s;
    s.box.setText("keep red");
    s.box.setSelection(5, 8);
    s.box.setSelColor(0xFF);
    s.box.copy();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), "red");
    ASSERT_TRUE(data->hasFormat("text/rtf"));
    EXPECT_TRUE(data->hasFormat("application/rtf"));
    EXPECT_EQ(rtf::read(QString::fromLatin1(data->data("text/rtf"))).runs.at(0).format.colour,
              0xFF);
    EXPECT_TRUE(s.box.canPaste());
    // Collapses the selection, so the paste inserts at the front and does not replace "red".
    s.box.setSelStart(0);
    s.box.paste();
    EXPECT_EQ(s.box.text(), "redkeep red");
    s.box.setSelection(0, 1);
    EXPECT_EQ(s.box.selColor(), 0xFF) << "pasted with its colour";
}

TEST(RichTextBox, SelPrintWritesAPdf) {
    QTemporaryDir dir;
    RichTextBox box;
    box.setText("int main(void) { return 0; }");
    // The first round prints with nothing selected, the second with "int" selected.
    for (bool selection : {false, true}) {
        if (selection)
            box.setSelection(0, 3);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString path = dir.filePath(selection ? "sel.pdf" : "all.pdf");
        printer.setOutputFileName(path);
        ASSERT_TRUE(box.selPrint(&printer));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    }
}

} // namespace
