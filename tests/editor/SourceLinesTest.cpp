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

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

struct LoadedBox {
    explicit LoadedBox(const QByteArray& bytes) {
        path = dir.filePath("file.c");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        box.resize(400, 300);
        box.show();
        EXPECT_TRUE(box.loadFile(path, 1));
    }
    QByteArray saved() {
        const QString out = dir.filePath("saved.c");
        EXPECT_TRUE(box.saveFile(out, 1)) << box.lastFileError();
        return bytesOf(out);
    }
    QTemporaryDir dir;
    QString path;
    RichTextBox box;
};

TEST(SourceLines, UnchangedTextIsWrittenBackByteForByte) {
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
        EXPECT_EQ(loaded.box.text().left(c.text.size()), c.text) << c.name;
        EXPECT_EQ(loaded.saved().toHex(' ').toStdString(), c.bytes.toHex(' ').toStdString())
            << c.name;
    }
}

TEST(SourceLines, AnEditChangesOnlyTheEditedLines) {
    struct Case {
        const char* name;
        QByteArray bytes;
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
