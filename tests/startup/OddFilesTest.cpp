// FIFOs where the program's own files live: the start goes on, each is
// named on standard error, and those the program keeps are moved aside.
#include "platform/InstanceChannel.h"
#include "startup/Instance.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The parent folders are made first, because mkfifo does not create them. A failure is only an
// EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value.
QString makeFifo(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
    return path;
}

// Looks at the path without opening it, as opening a FIFO can block until the other end is opened.
// A missing path counts as no FIFO, and a symbolic link is not followed.
bool isFifo(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

} // namespace

TEST(OddFiles, TheProgramStartsPastFifosInPlaceOfItsOwnFiles) {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString settings = makeFifo(config + "/Tarnwix/Tarnwix.ini");
    const QString organization = makeFifo(config + "/Tarnwix.ini");
    const QString registryFile = makeFifo(data + "/Tarnwix/registry.reg");
    const QString mimeApps = makeFifo(config + "/mimeapps.list");

    QProcess program;
    program.setProgram(test_support::programDir() + "/tarnwix");
    program.start();
    const QString name = QLatin1String(startup::kMainWindowMark);
    // A start that hangs on one of the FIFOs never answers under this name, so the wait runs out
    // and gives false.
    const bool started = platform::instance_client::waitForServer(name, QDeadlineTimer(15000));
    // The program is ended before the result is asserted, so a failed start does not leave it
    // running, and its error output is complete when it is read.
    program.terminate();
    if (!program.waitForFinished(5000))
        program.kill();
    ASSERT_TRUE(started) << "no window within 15 s";
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    // The space after the path makes the match end there, so a mention of only the longer
    // set-aside name does not count.
    for (const QString& path : {settings, organization, registryFile, mimeApps})
        EXPECT_TRUE(said.contains(path + " ")) << path.toStdString() << "\n" << said.toStdString();
    EXPECT_TRUE(said.contains("pipe (FIFO)")) << said.toStdString();
    // Set aside, not destroyed; the desktop's own file is left as it is.
    EXPECT_TRUE(isFifo(settings + ".not-a-file"));
    EXPECT_TRUE(isFifo(organization + ".not-a-file"));
    // The registry file is set aside under another suffix than the two settings files.
    EXPECT_TRUE(isFifo(registryFile + ".corrupt"));
    EXPECT_TRUE(isFifo(mimeApps));
    // Holds whether the path is now free or has a regular file in its place.
    EXPECT_FALSE(isFifo(settings));
}
