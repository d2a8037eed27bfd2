/*
 * Follows a tool's output file while it is still being written and turns its bytes into lines of
 * text. A test plays the writer: it fills the file, lets readMore take a limited number of bytes,
 * and says with writerEnded that no more will come. finish then hands over a last line that has no
 * break. The reader keeps its position and any begun line between the calls, so the way the bytes
 * are cut up must not change the lines.
 */
#include "modbuild/OutputFileReader.h"
#include "BuildTestFiles.h"

#include "workspace/QtPrint.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using modbuild::decodeOutputLine;
using modbuild::OutputFileReader;

namespace {

// The file is closed on return, so the bytes have reached it before the reader looks again.
void append(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(bytes);
}

// Reads until nothing is unread and a read has added no line. Starting before at -1 lets an empty
// file be read once too. The small default chunk cuts through lines and through the CR LF pair.
QStringList readAll(OutputFileReader& reader, qint64 chunk = 3) {
    QStringList lines;
    QString error;
    for (qint64 before = -1; before != lines.size() || reader.unread() > 0;) {
        before = lines.size();
        EXPECT_TRUE(reader.readMore(chunk, &lines, &error)) << error.toStdString();
        if (reader.unread() == 0 && before == lines.size())
            break;
    }
    return lines;
}

} // namespace

TEST(OutputFileReader, GivesTheLinesAsTheyComeAndDropsOnlyTheFinalBreak) {
    // A break ends a line and does not begin another: "two\r\nlines\r\n" gives two lines, not
    // three. An empty file and a lone break both give one empty line.
    const struct {
        QByteArray output;
        QStringList lines;
    } cases[] = {
        {"\r\n", {""}},
        {"", {""}},
        {"x", {"x"}},
        {"\n", {""}},
        {"two\r\nlines\r\n", {"two", "lines"}},
        {"kept blank\r\n\r\n", {"kept blank", ""}},
        {"no final break", {"no final break"}},
        {"  indented \r\n\tline\n", {"  indented ", "\tline"}},
        // A lone CR is no line break, and shows as what it is not.
        {"a lone\rCR\r\n", {QString("a lone") + QChar::ReplacementCharacter + "CR"}},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString path = dir.filePath("tws.err");
        build_test::writeFile(path, c.output);
        OutputFileReader reader(path);
        reader.writerEnded();
        QStringList lines = readAll(reader);
        reader.finish(&lines);
        EXPECT_EQ(lines, c.lines) << c.output.toStdString();
    }
}

TEST(OutputFileReader, WaitsUntilTheRedirectorHasEmptiedTheFreshFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tws.err");
    build_test::writeFile(path, "\r\n");
    OutputFileReader reader(path);
    // Tells the reader that the file still holds the break written before the tools started, so it
    // must not be taken for output yet.
    reader.noteFreshFile();
    QStringList lines;
    QString error;
    // Having nothing to give yet is no error: the call succeeds without lines.
    ASSERT_TRUE(reader.readMore(1024, &lines, &error));
    EXPECT_TRUE(lines.isEmpty()) << "the build run's own line break is no output";

    // rd empties the file and writes its first lines; part of the last one
    // waits for its end.
    build_test::writeFile(path, "first\r\nsecond\r\nthi");
    ASSERT_TRUE(reader.readMore(1024, &lines, &error));
    EXPECT_EQ(lines, (QStringList{"first", "second"}));
    // The rest of "thi" arrives in a later read, and the two parts must come out as one line.
    append(path, "rd\r\nfourth");
    ASSERT_TRUE(reader.readMore(1024, &lines, &error));
    EXPECT_EQ(lines, (QStringList{"first", "second", "third"}));
    reader.writerEnded();
    ASSERT_TRUE(reader.readMore(1024, &lines, &error));
    reader.finish(&lines);
    EXPECT_EQ(lines.last(), "fourth");

    // A writer that left the file as it was still gives its one empty line.
    build_test::writeFile(path, "\r\n");
    OutputFileReader untouched(path);
    untouched.noteFreshFile();
    QStringList none;
    // Once the writer has ended nobody will empty the file any more, so the same break now counts
    // as its output.
    untouched.writerEnded();
    none = readAll(untouched);
    untouched.finish(&none);
    EXPECT_EQ(none, QStringList{""});
}

TEST(OutputFileReader, ALineTooLongComesInPartsAndAStopSkipsToTheTail) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tws.err");
    build_test::writeFile(path, QByteArray(25, 'x') + "\r\nshort\r\n");
    // At most 10 characters a line: 25 come as 10, 10 and 5. The chunk of 4 does not divide 10, so
    // the parts follow the limit and not the reads.
    OutputFileReader reader(path, 10);
    reader.writerEnded();
    QStringList lines = readAll(reader, 4);
    EXPECT_EQ(lines, (QStringList{QString(10, 'x'), QString(10, 'x'), QString(5, 'x'), "short"}));

    QByteArray many;
    for (int i = 0; i < 1000; ++i)
        many += "line " + QByteArray::number(i) + "\r\n";
    build_test::writeFile(path, many);
    OutputFileReader stopped(path);
    stopped.writerEnded();
    QStringList head;
    QString error;
    ASSERT_TRUE(stopped.readMore(30, &head, &error));
    EXPECT_EQ(head, (QStringList{"line 0", "line 1", "line 2"})) << "\"line 3\" is begun";
    const qint64 skipped = stopped.skipToTail(100);
    QStringList tail = readAll(stopped, 1024);
    stopped.finish(&tail);
    ASSERT_FALSE(tail.isEmpty());
    EXPECT_EQ(tail.last(), "line 999");
    EXPECT_LT(tail.size(), 20);
    const int first = tail.first().mid(5).toInt();
    EXPECT_EQ(tail.first(), QString("line %1").arg(first)) << "from a line's start";
    // From the begun line (not shown) to the first line shown.
    EXPECT_EQ(skipped, many.indexOf("line " + QByteArray::number(first) + "\r\n") -
                           many.indexOf("line 3\r\n"));
}

TEST(OutputFileReader, BinaryGarbageShowsAsReplacementCharacters) {
    const QChar r = QChar::ReplacementCharacter;
    // Texts holding a zero byte are given with their length, as they would otherwise end at it. A
    // tab is kept, while an escape byte is replaced even in valid UTF-8.
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"plain ascii\tand a tab", "plain ascii\tand a tab"},
        {"caf\xc3\xa9 \xe2\x80\x98x\xe2\x80\x99", QString::fromUtf8("caf\u00e9 \u2018x\u2019")},
        // An 8-bit message reads as the code page.
        {"caf\xe9 \x80", QString::fromUtf8("caf\u00e9 \u20ac")},
        // With control bytes it is garbage: what is no UTF-8 is replaced.
        {QByteArray("a\0b", 3), QString("a") + r + "b"},
        {QByteArray("\xff\xfe\0\x01z", 5), QString(4, r) + "z"},
        {QByteArray("\xe9\x07", 2), QString(2, r)},
        {"\x1b[1mbold", QString(r) + "[1mbold"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeOutputLine(c.bytes), c.text) << c.bytes.toHex().toStdString();
}
