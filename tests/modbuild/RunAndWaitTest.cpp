#include "modbuild/RunAndWait.h"
#include "BuildTestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace modbuild;

namespace {

QString script(const QTemporaryDir& dir, const QString& name, const QByteArray& body) {
    const QString path = dir.filePath(name);
    build_test::writeTool(path, body);
    return path;
}

} // namespace

TEST(RunAndWait, WaitsForTheProgramWithItsArgumentsWhileEventsRun) {
    QTemporaryDir dir;
    const QString marker = dir.filePath("args.txt");
    const QString tool = script(dir, "tool", "sleep 0.3\nprintf '%s|' \"$@\" > \"$1\"\n");
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    QString error = "untouched";
    EXPECT_TRUE(RunAndWait(tool, {marker, "two  words", "x"}, &error, 2000000000));
    EXPECT_EQ(error, "untouched");
    EXPECT_GT(ticks, 0) << "the event loop ran during the wait";
    QFile args(marker);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly)) << "the program ended before the wait did";
    EXPECT_EQ(args.readAll(), (marker + "|two  words|x|").toUtf8());
}

TEST(RunAndWait, AFailingExitCodeStillCountsAsEnded) {
    QTemporaryDir dir;
    QString error;
    EXPECT_TRUE(RunAndWait(script(dir, "fail", "exit 3\n"), {}, &error, 5000));
    EXPECT_TRUE(error.isEmpty());
}

TEST(RunAndWait, AProgramThatCannotStartGivesItsReason) {
    QTemporaryDir dir;
    for (const QString& program : {dir.filePath("missing"), QString(), dir.path() /* a folder */}) {
        QString error;
        EXPECT_FALSE(RunAndWait(program, {"arg"}, &error, 5000)) << program.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(RunAndWait, TimesOutWithoutKillingTheProgram) {
    QTemporaryDir dir;
    const QString marker = dir.filePath("finished");
    const QString tool = script(dir, "slow", "sleep 0.5\n: > \"$1\"\n");
    QString error;
    EXPECT_FALSE(RunAndWait(tool, {marker}, &error, 50));
    EXPECT_EQ(error, "The process has timed out.");
    EXPECT_FALSE(QFile::exists(marker));
    for (int i = 0; i < 200 && !QFile::exists(marker); ++i)
        QTest::qWait(20);
    EXPECT_TRUE(QFile::exists(marker)) << "the program went on to its end";
}
