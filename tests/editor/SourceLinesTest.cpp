// Source files through the editor's document: an unedited save writes back
// the bytes that were read, and an edit changes only the edited lines.
#include "editor/RichTextBox.h"

#include "EditorTestSupport.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include <gtest/gtest.h>

using editor::RichTextBox;

namespace {

// Writes known bytes to a temporary file, loads them into a box, and compares what the box saves
// with the bytes expected. LoadedBox covers the way in and out; between the two a test may edit by
// key presses or calls. bytesOf reads the result and returns a marker text if the file cannot be
// opened, so a failed save shows as a mismatch. A very long line has tests of its own, because the
// document holds it as several blocks while positions, line counts and saved bytes must treat it
// as one line. The last test takes that line through the whole control, with colouring.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

struct LoadedBox {
    explicit LoadedBox(const QByteArray& bytes) {
        path = dir.filePath("file.c");
        QFile file(path);
        // The size check also catches a short write, which would otherwise look like a loading
        // error later.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        box.resize(400, 300);
        box.show();
        EXPECT_TRUE(box.loadFile(path, 1));
    }
    // Saves under another name, so the loaded file stays as it was written.
    QByteArray saved() {
        const QString out = dir.filePath("saved.c");
        EXPECT_TRUE(box.saveFile(out, 1)) << box.lastFileError();
        return bytesOf(out);
    }
    // Declared before the box and therefore destroyed after it; the folder and its files are
    // deleted with this object.
    QTemporaryDir dir;
    QString path;
    RichTextBox box;
};

TEST(SourceLines, UnchangedTextIsWrittenBackByteForByte) {
    // CR LF, a lone LF and a lone CR each end a line; U+2029 does not. In "CR CR LF" the first CR
    // ends "a" and the CR LF ends an empty line, which gives 4 lines with the empty one at the
    // end. "Only breaks" reads as LF, CR LF, CR, CR LF: four breaks, five lines.
    struct Case {
        const char* name;
        QByteArray bytes;
        int lines;    // as the editor counts them
        QString text; // the Text property's start, CR LF for every break
    } cases[] = {
        {"empty", "", 1, ""},
        {"mixed CR LF and LF", "a\r\nb\nc\r\n", 4, "a\r\nb\r\nc\r\n"},
        {"final line without a break", "a\nb\r\nc", 3, "a\r\nb\r\nc"},
        {"lone CRs", "a\rb\rc", 3, "a\r\nb\r\nc"},
        {"CR CR LF", "a\r\r\nb\r\n", 4, "a\r\n\r\nb\r\n"},
        {"LF CR", "a\n\rb", 3, "a\r\n\r\nb"},
        {"only breaks", "\n\r\n\r\r\n", 5, "\r\n\r\n\r\n\r\n"},
        {"paragraph separator", "x\r\n\xe2\x80\xa9y\xe2\x80\xa9\n", 3, "x\r\n"},
        {"frame characters",
         "\xef\xb7\x90"
         "a\xef\xb7\x91\r\nb",
         2, ""},
        {"the stand-ins themselves", "\xef\xb7\x92\xe2\x80\xa9\xef\xb7\x93\xef\xb7\x94\n", 2, ""},
        {"Latin-1", "caf\xe9\r\n\xe9t\xe9\n", 3, QString::fromLatin1("caf\xe9\r\n")},
        {"UTF-8 with a BOM", "\xef\xbb\xbfx\ny\r\n", 3, "x\r\ny\r\n"},
        {"NUL bytes", QByteArray("a\0b\r\n\0", 6), 2, QString("a") + QChar(0) + "b\r\n"},
        {"invalid UTF-8", "\x80\xff\r\n\xc3\n", 3, ""},
    };
    for (const Case& c : cases) {
        LoadedBox loaded(c.bytes);
        EXPECT_EQ(loaded.box.lineCount(), c.lines) << c.name;
        // Only as many characters as the case gives are compared, so a case with an empty text
        // checks just the line count and the bytes.
        EXPECT_EQ(loaded.box.text().left(c.text.size()), c.text) << c.name;
        // Hex makes breaks, NULs and invalid bytes readable when a case fails.
        EXPECT_EQ(loaded.saved().toHex(' ').toStdString(), c.bytes.toHex(' ').toStdString())
            << c.name;
    }
}

TEST(SourceLines, AnEditChangesOnlyTheEditedLines) {
    // A new break takes the form of the line it is made in, not the one most common in the file:
    // CR LF on the "b\r\n" line, LF on an LF line, CR for lines pasted into a lone-CR line. A last
    // line without a break takes CR LF in the case here, as the line before it has.
    struct Case {
        const char* name;
        QByteArray bytes;
        // Breaks count as two here even where the file has one byte: in "a\nb\r\nc\n", 3 is before
        // "b" and 4 after it.
        int caret; // Text position
        std::function<void(RichTextBox&)> edit;
        QByteArray expected;
    } cases[] = {
        {"typed on a CR LF line among LF lines", "a\nb\r\nc\n", 3,
         [](RichTextBox& b) { QTest::keyClicks(&b, "zz"); }, "a\nzzb\r\nc\n"},
        {"Enter on a CR LF line among LF lines", "a\nb\r\nc\n", 4,
         [](RichTextBox& b) {
             QTest::keyClick(&b, Qt::Key_Return);
             QTest::keyClicks(&b, "x");
         },
         "a\nb\r\nx\r\nc\n"},
        {"Enter on an LF line among CR LF lines", "a\r\nb\nc\r\n", 4,
         [](RichTextBox& b) { QTest::keyClick(&b, Qt::Key_Return); }, "a\r\nb\n\nc\r\n"},
        {"Enter at the end of a last line without a break", "a\r\nb", 4,
         [](RichTextBox& b) { QTest::keyClick(&b, Qt::Key_Return); }, "a\r\nb\r\n"},
        {"lines pasted into a lone-CR line", "a\nb\rc\n", 4,
         [](RichTextBox& b) { b.setSelText("1\n2"); }, "a\nb1\r2\rc\n"},
        {"typed beside a paragraph separator", "p\xe2\x80\xa9q\r\nr\n", 0,
         [](RichTextBox& b) { QTest::keyClicks(&b, "z"); }, "zp\xe2\x80\xa9q\r\nr\n"},
        {"a line removed", "a\nb\r\nc\rd", 3,
         [](RichTextBox& b) {
             b.setSelStart(3);
             // Three positions are "b" and its whole break, so the line goes and its neighbours
             // keep their own LF and CR.
             b.setSelLength(3);
             b.setSelText("");
         },
         "a\nc\rd"},
    };
    for (const Case& c : cases) {
        LoadedBox loaded(c.bytes);
        ASSERT_TRUE(loaded.box.setSelStart(c.caret)) << c.name;
        c.edit(loaded.box);
        EXPECT_EQ(loaded.saved().toHex(' ').toStdString(), c.expected.toHex(' ').toStdString())
            << c.name;
    }
}

} // namespace

namespace {

// "head", a line long enough to be held in pieces, and "tail": a surrogate
// pair where a piece would end, and "XY" across the end of another.
QByteArray longLineFile(int* longLength) {
    QByteArray line;
    for (int i = 0; line.size() < 10500; ++i)
        line += "w" + QByteArray::number(i % 10) + " ";
    line.truncate(10500);
    // The replacements keep the line at 10500 bytes but not its UTF-16 length: the pair turns four
    // bytes into two units, and the two characters further down turn six bytes into two. The
    // length handed back is 10500 - 2 - 4 = 10494.
    line.replace(999, 4, "\xf0\x9f\x98\x80"); // U+1F600: two UTF-16 units at 999 and 1000
    line.replace(1998, 2, "XY");              // units 1998 and 1999 (one more from the pair)
    line.replace(3000, 6, "\xe2\x80\xa9\xef\xb7\x92"); // U+2029 and its own stand-in, U+FDD2
    *longLength = QString::fromUtf8(line).size();
    // The long line starts at position 6, after "head" and its break. The two breaks differ, so
    // mixing them up would show in the saved bytes.
    return "head\r\n" + line + "\ntail";
}

TEST(SourceLines, ALongLineIsHeldInPiecesAndSeenWhole) {
    int length = 0;
    const QByteArray bytes = longLineFile(&length);
    LoadedBox loaded(bytes);
    RichTextBox& box = loaded.box;
    // Three lines would need three blocks, so a higher count shows that the long line is split.
    EXPECT_GT(box.document()->blockCount(), 3) << "not held in pieces";
    // The document shows its stand-in for the separator it keeps for itself.
    const QString text = QString::fromUtf8(bytes)
                             .replace("\r\n", "\n")
                             .replace("\n", "\r\n")
                             .replace(QChar(0x2029), QChar(0xFDD2));
    // The expected text folds CR LF to LF before widening each LF, so that the first break does
    // not get a second CR.
    ASSERT_EQ(box.text(), text);
    EXPECT_EQ(box.textLength(), text.size());
    EXPECT_EQ(box.lineCount(), 3);
    EXPECT_EQ(box.lineIndex(1), 6);
    EXPECT_EQ(box.lineIndex(2), 6 + length + 2);
    // Asked from deep inside the line, the box must still answer for the whole line and not for
    // the piece at that position.
    EXPECT_EQ(box.lineLength(6 + 3000), length);
    EXPECT_EQ(box.lineFromChar(6 + 5000), 1);
    EXPECT_EQ(box.lineFromChar(6 + length + 2), 2);
    // Walks every position, since a slip where two pieces meet would shift all characters after
    // it.
    for (int p = 0; p < text.size(); ++p)
        ASSERT_EQ(box.charAt(p), text[p]) << p;
    const int xy = text.indexOf("XY");
    EXPECT_EQ(box.findForward("XY", 0), xy);
    EXPECT_EQ(box.findBackward("XY", text.size()), xy);
    // These 30 positions include the surrogate pair at 999 and 1000 of the line; a piece's end
    // must add nothing to the selected text.
    ASSERT_TRUE(box.setSelStart(6 + 990));
    ASSERT_TRUE(box.setSelLength(30));
    EXPECT_EQ(box.selStart(), 6 + 990);
    EXPECT_EQ(box.selText(), text.mid(6 + 990, 30));
    // The text shows U+FDD2 for both characters put in at byte 3000, yet each must be saved as its
    // own bytes.
    EXPECT_EQ(loaded.saved().toStdString(), bytes.toStdString());
}

TEST(SourceLines, EditsInALongLineChangeOnlyWhatWasTyped) {
    int length = 0;
    const QByteArray bytes = longLineFile(&length);
    // Cuts off the 6 bytes of "head" with CR LF and the 5 of LF with "tail", 11 in all.
    const QString line = QString::fromUtf8(bytes.mid(6, bytes.size() - 11));
    auto file = [&](const QString& newLine) { return "head\r\n" + newLine.toUtf8() + "\ntail"; };
    const int piece = 6 + 2000; // where the second piece ends and the third begins
    // The expected lines are cut in UTF-16 units, so an offset in them is the caret position less
    // 6.
    struct Case {
        const char* name;
        int caret;
        std::function<void(RichTextBox&)> edit;
        QByteArray expected;
    } cases[] = {
        {"typed where pieces meet", piece, [](RichTextBox& b) { QTest::keyClicks(&b, "z"); },
         file(line.left(2000) + "z" + line.mid(2000))},
        {"Backspace where pieces meet", piece,
         [](RichTextBox& b) { QTest::keyClick(&b, Qt::Key_Backspace); },
         file(line.left(1999) + line.mid(2000))},
        {"Delete at a piece's end", piece - 1,
         [](RichTextBox& b) {
             // Right goes from 1999 to 2000, and Delete removes the unit at 2000, leaving
             // left(2000) and mid(2001).
             QTest::keyClick(&b, Qt::Key_Right);
             QTest::keyClick(&b, Qt::Key_Delete);
         },
         file(line.left(2000) + line.mid(2001))},
        {"Left over where pieces meet", piece + 1,
         [](RichTextBox& b) {
             // Two steps from 2001 must reach 1999. If the meeting place were a stop of its own,
             // "q" would land one unit too late.
             QTest::keyClick(&b, Qt::Key_Left);
             QTest::keyClick(&b, Qt::Key_Left);
             QTest::keyClicks(&b, "q");
         },
         file(line.left(1999) + "q" + line.mid(1999))},
        {"Enter inside the line: the line's own break", 6 + 2500,
         [](RichTextBox& b) { QTest::keyClick(&b, Qt::Key_Return); },
         file(line.left(2500) + "\n" + line.mid(2500))},
        {"Enter inside the first piece", 6 + 500,
         [](RichTextBox& b) { QTest::keyClick(&b, Qt::Key_Return); },
         file(line.left(500) + "\n" + line.mid(500))},
        {"Enter inside the line, then undone", 6 + 2500,
         [](RichTextBox& b) {
             QTest::keyClick(&b, Qt::Key_Return);
             b.undo();
         },
         file(line)},
        {"the whole text replaced, then undone", 6 + 3500,
         [](RichTextBox& b) {
             b.setSelection(0, -1);
             // Typing over the full selection removes all pieces and breaks; after the two undos
             // the file must save as it was loaded.
             QTest::keyClicks(&b, "x");
             b.undo();
             b.undo();
         },
         file(line)},
        {"lines pasted into a piece", 6 + 3500, [](RichTextBox& b) { b.setSelText("1\n2"); },
         file(line.left(3500) + "1\n2" + line.mid(3500))},
    };
    for (const Case& c : cases) {
        LoadedBox loaded(bytes);
        ASSERT_TRUE(loaded.box.setSelStart(c.caret)) << c.name;
        c.edit(loaded.box);
        EXPECT_EQ(loaded.saved().toStdString(), c.expected.toStdString()) << c.name;
        // Each break in these files holds exactly one LF, so counting them gives the lines; pieces
        // must not add to the number.
        EXPECT_EQ(loaded.box.lineCount(), QString::fromUtf8(c.expected).count('\n') + 1) << c.name;
    }
}

} // namespace

namespace {

TEST(SourceLines, ColouringALongLineKeepsItOneLine) {
    int length = 0;
    const QByteArray bytes = longLineFile(&length);
    editor_test::ControlFixture fixture;
    const QString path = fixture.writeFile("long.c", bytes);
    // Unlike the tests above, this loads through the control, which colours a file whose name ends
    // in ".c".
    ASSERT_TRUE(fixture.control->LoadFile(path, 1));
    RichTextBox& box = fixture.box();
    box.setFocus();
    ASSERT_TRUE(box.setSelStart(6));
    QTest::keyClicks(&box, "/*@*/");
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_PageDown})
        QTest::keyClick(&box, key); // caret moves through the pieces, the line re-coloured
    EXPECT_EQ(box.lineCount(), 3);
    const QString out = fixture.dir.filePath("out.c");
    ASSERT_TRUE(fixture.control->SaveFile(out, 1));
    // Only the five typed characters may be new: neither the colours nor the pieces leave a trace
    // in a plain save.
    EXPECT_EQ(bytesOf(out).toStdString(),
              bytes.left(6).toStdString() + "/*@*/" + bytes.mid(6).toStdString());
}

} // namespace
