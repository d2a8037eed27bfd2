#include "BatchFile.h"
#include "Invocation.h"
#include "OutputSink.h"
#include "Sandbox.h"

#include <QBuffer>
#include <gtest/gtest.h>

TEST(Invocation, SplitsAtTheLoneGreaterThan) {
    struct Case {
        QStringList arguments;
        const char* batch; // nullptr: refused
        const char* output;
    } cases[] = {
        {{"/m/twscom.bat", ">", "/m/tws.err"}, "/m/twscom.bat", "/m/tws.err"},
        {{"/my", "mod/cgame/twscom.bat", ">", "/my", "mod/tws.err"},
         "/my mod/cgame/twscom.bat",
         "/my mod/tws.err"},
        {{"a>b", ">", "c"}, "a>b", "c"},
        {{"/my  mod/twscom.bat", ">", "/my  mod/tws.err"},
         "/my  mod/twscom.bat",
         "/my  mod/tws.err"},
        {{"", ">", "\\tws.err"}, nullptr, nullptr},
        {{"b.bat", ">"}, nullptr, nullptr},
        {{">", "out"}, nullptr, nullptr},
        {{"b.bat", "out"}, nullptr, nullptr},
        {{}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const auto invocation = rd::parseInvocation(c.arguments);
        const QString shown = c.arguments.join('|');
        if (!c.batch) {
            EXPECT_FALSE(invocation) << qPrintable(shown);
            continue;
        }
        ASSERT_TRUE(invocation) << qPrintable(shown);
        EXPECT_EQ(invocation->batchPath, QString(c.batch)) << qPrintable(shown);
        EXPECT_EQ(invocation->outputPath, QString(c.output)) << qPrintable(shown);
    }
}

TEST(Invocation, PathsHoldingAGreaterThanTakeTheSplitNamingTheBatch) {
    rd_test::Sandbox box;
    box.writeFile("a > b/twscom.bat", "");
    const QString folder = box.path("a > b");
    const auto invocation = rd::parseInvocation(
        (folder + "/twscom.bat > " + folder + "/tws.err").split(' ', Qt::SkipEmptyParts));
    ASSERT_TRUE(invocation);
    EXPECT_EQ(invocation->batchPath, folder + "/twscom.bat");
    EXPECT_EQ(invocation->outputPath, folder + "/tws.err");
}

TEST(OutputSink, WritesCrLfLineBreaks) {
    struct Case {
        QList<QByteArray> chunks;
        QByteArray written;
    } cases[] = {
        {{"a\nb\n"}, "a\r\nb\r\n"},       {{"a\r\nb"}, "a\r\nb"}, {{"a\r", "\nb\n"}, "a\r\nb\r\n"},
        {{"a", "\n", "\n"}, "a\r\n\r\n"}, {{"a\rb\r"}, "a\rb\r"}, {{"\xe9\x80\n"}, "\xe9\x80\r\n"},
    };
    for (const Case& c : cases) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        rd::OutputSink sink(buffer);
        for (const QByteArray& chunk : c.chunks)
            sink.writeBytes(chunk);
        EXPECT_EQ(buffer.data(), c.written) << c.written.toStdString();
    }
}

TEST(OutputSink, WritesItsOwnTextInUtf8) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    rd::OutputSink sink(buffer);
    sink.writeLine(QString::fromUtf8("caf\u00e9 \u20ac \u0416"));
    EXPECT_EQ(buffer.data(), QByteArray("caf\xc3\xa9 \xe2\x82\xac \xd0\x96\r\n"));
}

TEST(BatchFile, LinesEndInCrLfOrLf) {
    struct Case {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\nb\n\n", {"a", "", "b", ""}},
        {"x\r", {"x"}},
        {"caf\xe9 \x80\r\n", {QString::fromUtf8("caf\u00e9 \u20ac")}},
        {"cd \xd0\xbc\xd0\xbe\xd0\xb4\r\n", {QString::fromUtf8("cd \u043c\u043e\u0434")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rd::batchLines(c.bytes), c.lines) << c.bytes.toStdString();
}
