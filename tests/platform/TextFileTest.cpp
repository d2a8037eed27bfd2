#include "platform/TextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

TEST(CodePage, EveryByteSurvivesTheRoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = decodeCodePage(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x80], QChar(0x20AC)); // the euro sign
    EXPECT_EQ(text[0x81], QChar(0x81));   // undefined: kept as the C1 control
    EXPECT_EQ(text[0xE9], QChar(0xE9));
    bool lossless = false;
    EXPECT_EQ(encodeCodePage(text, &lossless), all);
    EXPECT_TRUE(lossless);
    EXPECT_EQ(encodeCodePage(QString::fromUtf8("a\xe2\x82\xac\xe6\x96\x87"), &lossless),
              QByteArray("a\x80?"));
    EXPECT_FALSE(lossless);
}

TEST(TextLines, FinalLineBreakEndsTheLastLine) {
    struct Case {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"\r\n", {""}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\rb\n", {"a\rb"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitLines(QString::fromLatin1(c.text)), c.lines) << c.text;
}

TEST(SourceFormat, DetectedAndWrittenBackByteForByte) {
    struct Case {
        QByteArray bytes;
        SourceFormat::Encoding encoding;
        SourceFormat::LineBreak lineBreak;
        QString text;
    } cases[] = {
        {"int a;\nint b;\n", SourceFormat::Encoding::Utf8, SourceFormat::LineBreak::LF,
         "int a;\nint b;\n"},
        {"int a;\r\nint b;\n", SourceFormat::Encoding::Utf8, SourceFormat::LineBreak::CRLF,
         "int a;\r\nint b;\n"},
        {"a\rb\r\n", SourceFormat::Encoding::Utf8, SourceFormat::LineBreak::CR, "a\rb\r\n"},
        {"/* caf\xc3\xa9 */\n", SourceFormat::Encoding::Utf8, SourceFormat::LineBreak::LF,
         QString::fromUtf8("/* caf\xc3\xa9 */\n")},
        {"\xef\xbb\xbfx\r\n", SourceFormat::Encoding::Utf8WithBom, SourceFormat::LineBreak::CRLF,
         "x\r\n"},
        {"/* caf\xe9 */\r\n", SourceFormat::Encoding::CodePage, SourceFormat::LineBreak::CRLF,
         QString::fromLatin1("/* caf\xe9 */\r\n")},
    };
    for (const Case& c : cases) {
        SourceFormat format;
        const QString text = decodeSource(c.bytes, &format);
        EXPECT_EQ(text, c.text) << c.bytes.constData();
        EXPECT_EQ(format.encoding, c.encoding) << c.bytes.constData();
        EXPECT_EQ(format.lineBreak, c.lineBreak) << c.bytes.constData();
        EXPECT_EQ(encodeSource(text, format), c.bytes) << c.bytes.constData();
    }
}

TEST(SourceFormat, CodePageFileWithNewCharactersBecomesUtf8) {
    SourceFormat format;
    format.encoding = SourceFormat::Encoding::CodePage;
    EXPECT_EQ(encodeSource(QString::fromUtf8("\xe6\x96\x87\n"), format),
              QByteArray("\xe6\x96\x87\n"));
}

TEST(SystemTextFile, WritesWholeOrNotAtAll) {
    QTemporaryDir dir;
    const QString path = dir.filePath("ws.tws");
    ASSERT_TRUE(writeSystemTextFile(path, QString::fromLatin1("GAME=c:\\mod\\g_\xe9.c\r\n")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("GAME=c:\\mod\\g_\xe9.c\r\n"));
    file.close();
    QString text, error;
    ASSERT_TRUE(readSystemTextFile(path, &text));
    EXPECT_EQ(text, QString::fromLatin1("GAME=c:\\mod\\g_\xe9.c\r\n"));
    EXPECT_FALSE(writeSystemTextFile(dir.filePath("gone/ws.tws"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(readSystemTextFile(dir.filePath("missing.tws"), &text, &error));
}
