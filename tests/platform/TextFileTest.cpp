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
        {QByteArray("\xff\xfe"
                    "a\0\r\0\n\0\xe9\0\x3d\xd8\x00\xde",
                    14),
         SourceFormat::Encoding::Utf16LE, SourceFormat::LineBreak::CRLF,
         QString::fromUtf8("a\r\n\u00e9\U0001F600")},
        {QByteArray("\xfe\xff\0a\0\n\xfe\xff", 8), SourceFormat::Encoding::Utf16BE,
         SourceFormat::LineBreak::LF, QString::fromUtf8("a\n\ufeff")},
        {QByteArray("\xff\xfe\0\0a\0\0\0\n\0\0\0", 12), SourceFormat::Encoding::Utf32LE,
         SourceFormat::LineBreak::LF, "a\n"},
        {QByteArray("\0\0\xfe\xff\0\0\0a\0\0\0\r", 12), SourceFormat::Encoding::Utf32BE,
         SourceFormat::LineBreak::CR, "a\r"},
        // Marks with no sound text behind them are read as before, bytes kept.
        {QByteArray("\xff\xfe"
                    "a",
                    3),
         SourceFormat::Encoding::CodePage, SourceFormat::LineBreak::LF,
         QString::fromLatin1("\xff\xfe"
                             "a")},
        {QByteArray("\xff\xfe\x3d\xd8\n\0", 6), SourceFormat::Encoding::CodePage,
         SourceFormat::LineBreak::LF, QString::fromLatin1("\xff\xfe=\xd8\n", 5) + QChar(0)},
    };
    for (const Case& c : cases) {
        SourceFormat format;
        const QString text = decodeSource(c.bytes, &format);
        const std::string name = c.bytes.toHex().toStdString();
        EXPECT_EQ(text, c.text) << name;
        EXPECT_EQ(format.encoding, c.encoding) << name;
        EXPECT_EQ(format.lineBreak, c.lineBreak) << name;
        EXPECT_EQ(encodeSource(text, format), c.bytes) << name;
    }
}

TEST(SourceFormat, CodePageFileWithNewCharactersBecomesUtf8) {
    SourceFormat format;
    format.encoding = SourceFormat::Encoding::CodePage;
    EXPECT_EQ(encodeSource(QString::fromUtf8("\xe6\x96\x87\n"), format),
              QByteArray("\xe6\x96\x87\n"));
}

TEST(SystemText, Utf8WithTheCodePageForBytesThatAreNotUtf8) {
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"ASCII", "GAME=/m/a.c\r\n", "GAME=/m/a.c\r\n"},
        {"UTF-8 Cyrillic and quotes", "\xd0\xbc\xd0\xbe\xd0\xb4 \xe2\x80\x98x\xe2\x80\x99",
         QString::fromUtf8("\u043c\u043e\u0434 \u2018x\u2019")},
        {"Windows-1252 file", "caf\xe9 \x80 \x93q\x94",
         QString::fromUtf8("caf\u00e9 \u20ac \u201cq\u201d")},
        {"both in one text", "caf\xc3\xa9 caf\xe9", QString::fromUtf8("caf\u00e9 caf\u00e9")},
        {"sequence cut short at the end", "a\xe2\x82", QString::fromUtf8("a\u00e2\u201a")},
        {"overlong form", "\xc0\xaf", QString::fromUtf8("\u00c0\u00af")},
        {"encoded surrogate", "\xed\xa0\x80", QString::fromUtf8("\u00ed\u00a0\u20ac")},
        {"four-byte character", "\xf0\x9f\x98\x80", QString::fromUtf8("\U0001F600")},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", QString::fromUtf8("\u00f4\u0090\u20ac\u20ac")},
        {"byte order mark dropped", "\xef\xbb\xbfGAME=", "GAME="},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeSystemText(c.bytes), c.text) << c.name;
    EXPECT_EQ(encodeSystemText(QString::fromUtf8("\u043c\u00e9")), QByteArray("\xd0\xbc\xc3\xa9"));
    EXPECT_TRUE(survivesSystemText(QString::fromUtf8("/m/\u65e5\u672c/\u00e9.c")));
    EXPECT_FALSE(survivesSystemText(QString(QChar(0xD800)) + "x"));
}

TEST(SystemTextFile, WritesWholeOrNotAtAll) {
    QTemporaryDir dir;
    const QString path = dir.filePath("ws.tws");
    const QString entry = QString::fromUtf8("GAME=c:\\mod\\g_\u00e9\u0436.c\r\n");
    ASSERT_TRUE(writeSystemTextFile(path, entry));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), entry.toUtf8());
    file.close();
    QString text, error;
    ASSERT_TRUE(readSystemTextFile(path, &text));
    EXPECT_EQ(text, entry);
    EXPECT_FALSE(writeSystemTextFile(dir.filePath("gone/ws.tws"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(readSystemTextFile(dir.filePath("missing.tws"), &text, &error));
}

TEST(SystemTextFile, TailStartsAtALineWithinTheLastBytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tws.err");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("first\r\nsecond \xc3\xa9\r\nthird\r\n");
    file.close();
    const struct {
        qint64 maxBytes;
        QString text;
        bool cut;
    } cases[] = {
        {1000, QString::fromUtf8("first\r\nsecond \u00e9\r\nthird\r\n"), false},
        {25, QString::fromUtf8("first\r\nsecond \u00e9\r\nthird\r\n"), false},
        {24, QString::fromUtf8("second \u00e9\r\nthird\r\n"), true},
        {18, QString::fromUtf8("second \u00e9\r\nthird\r\n"), true},
        {17, "third\r\n", true},
        {7, "third\r\n", true},
        {3, "", true},
    };
    for (const auto& c : cases) {
        QString text;
        bool cut = !c.cut;
        ASSERT_TRUE(readSystemTextFileTail(path, c.maxBytes, &text, &cut)) << c.maxBytes;
        EXPECT_EQ(text, c.text) << c.maxBytes;
        EXPECT_EQ(cut, c.cut) << c.maxBytes;
    }
    QString text, error;
    bool cut = false;
    EXPECT_FALSE(readSystemTextFileTail(dir.filePath("missing"), 10, &text, &cut, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(CodePageTextFile, KeepsEightBitBytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.rtf");
    const QByteArray bytes = "{\\rtf1 caf\xe9 \xc3\xa9}";
    ASSERT_TRUE(writeCodePageTextFile(path, decodeCodePage(bytes)));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    QString text;
    ASSERT_TRUE(readCodePageTextFile(path, &text));
    EXPECT_EQ(text, decodeCodePage(bytes)) << "a valid UTF-8 pair stays two code page characters";
}
