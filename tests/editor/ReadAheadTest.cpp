// Files read ahead of their window: taken once, as a load would read them,
// and never in place of the file as it is now.
#include "editor/ReadAhead.h"

#include "EditorTestSupport.h"
#include "editor/RichTextBox.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

class ReadAhead : public testing::Test {
protected:
    void TearDown() override { editor::dropReadAheads(); }
    QTemporaryDir dir;
};

TEST_F(ReadAhead, AFileReadAheadIsTakenOnceAsALoadReadsIt) {
    const QString path = dir.filePath("g_main.c");
    // Breaks of two kinds and a long line: the marks a load makes.
    const QByteArray bytes =
        "int a;\r\nint b;\n" + QByteArray(9000, 'x') + "\r\n/* \xc3\xa9t\xc3\xa9 */\r\n";
    writeFile(path, bytes);
    QString decoded;
    platform::SourceFormat readFormat;
    ASSERT_TRUE(platform::readSourceFile(path, &decoded, &readFormat));
    const editor::SourceLines read = editor::splitSourceLines(decoded, readFormat.lineBreak);

    editor::readAhead({path});
    editor::SourceLines lines;
    platform::SourceFormat format;
    ASSERT_TRUE(editor::takeReadAhead(path, &lines, &format));
    EXPECT_EQ(lines.text, read.text);
    EXPECT_EQ(lines.blockCount, read.blockCount);
    EXPECT_EQ(lines.marks.size(), read.marks.size());
    EXPECT_EQ(editor::sourceTextOf(lines), decoded);
    EXPECT_EQ(format.encoding, readFormat.encoding);
    EXPECT_EQ(format.lineBreak, readFormat.lineBreak);
    EXPECT_FALSE(editor::takeReadAhead(path, &lines, &format)) << "taken once";
    EXPECT_FALSE(editor::takeReadAhead(dir.filePath("other.c"), &lines, &format));
}

TEST_F(ReadAhead, NothingButARegularFileAsItIsNowIsGiven) {
    const QString missing = dir.filePath("missing.c");
    const QString fifo = dir.filePath("pipe.c");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    editor::readAhead({missing, fifo});
    editor::SourceLines lines;
    platform::SourceFormat format;
    EXPECT_FALSE(editor::takeReadAhead(missing, &lines, &format));
    EXPECT_FALSE(editor::takeReadAhead(fifo, &lines, &format)) << "and the pipe was not opened";
    editor::dropReadAheads();

    // Written again after the read began, whenever the read saw it: the box
    // shows what is there now.
    const QString path = dir.filePath("g_cmds.c");
    writeFile(path, "int before;\n");
    editor::readAhead({path});
    writeFile(path, "int after, and longer;\n");
    editor::RichTextBox box;
    ASSERT_TRUE(box.loadFile(path, 1));
    EXPECT_EQ(box.plainText(), QStringLiteral("int after, and longer;\n"));
}

} // namespace
