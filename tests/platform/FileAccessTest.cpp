// Reading only regular files, writes that keep the old file whole and say
// why they failed, and files marked as not to be replaced.
#include "platform/RegularFile.h"
#include "platform/SafeWrite.h"
#include "platform/WriteProtection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

const uid_t kNobody = 65534;

QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        << path.toStdString();
    return path;
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

struct stat statOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info;
}

// Runs the check as a user without privileges: this process when it is one,
// else a child that became "nobody" (root reads and writes past every mode,
// so its cases would show nothing). The check's result is its exit code.
bool unprivileged(const std::function<bool()>& check) {
    if (::geteuid() != 0)
        return check();
    const pid_t child = ::fork();
    if (child == 0) {
        const bool ok = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && check();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A folder "nobody" may enter, for the cases run as that user (the tests'
// own temporary folder is private to them).
struct OpenFolder {
    OpenFolder() { QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)); }
    QString filePath(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir{QStringLiteral("/tmp/tarnwix-test-XXXXXX")};
};

TEST(RegularFile, OnlyRegularFilesAreRead) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.c");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString socketPath = dir.filePath("sock.c");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(socketPath).constData(), sizeof address.sun_path);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const struct {
        QString path;
        const char* reason;
    } refused[] = {
        {fifo, "It is a pipe (FIFO), not a regular file"},
        {"/dev/zero", "It is a device, not a regular file"},
        {socketPath, "It is a socket, not a regular file"},
        {dir.path(), "Is a directory"},
        {dir.filePath("missing.c"), "No such file or directory"},
    };
    for (const auto& c : refused) {
        QByteArray bytes("untouched");
        QString error;
        bool missing = true;
        EXPECT_FALSE(readRegularFile(c.path, &bytes, &error, &missing)) << c.reason;
        EXPECT_EQ(error, QString(c.reason));
        EXPECT_EQ(missing, c.path.endsWith("missing.c")) << c.reason;
        EXPECT_EQ(bytes, QByteArray("untouched")) << c.reason;
        EXPECT_EQ(regularFileProblem(c.path), c.path.endsWith("missing.c") ? QString() : error);
    }
    ::close(sock);
    for (const QByteArray& content : {QByteArray(), QByteArray("a\0b\xff", 4)}) {
        const QString path = writeFile(dir.filePath("plain.c"), content);
        QByteArray bytes("x");
        EXPECT_TRUE(readRegularFile(path, &bytes));
        EXPECT_EQ(bytes, content);
        EXPECT_TRUE(regularFileProblem(path).isEmpty());
    }
}

// The program's own files: what is no regular file is moved aside (keeping
// what was there under another name) or, where it must stay, only named.
TEST(RegularFile, OddFilesAreSetAsideOrNamed) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("Tarnwix.ini");
    const QString regular = writeFile(dir.filePath("regular.ini"), "x");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    writeFile(fifo + ".not-a-file", "an earlier one");
    EXPECT_TRUE(reportOddFile(fifo, "settings file"));
    EXPECT_FALSE(reportOddFile(regular, "settings file"));
    EXPECT_FALSE(reportOddFile(dir.filePath("missing.ini"), "settings file"));

    EXPECT_TRUE(setAsideOddFile(regular, "settings file"));
    EXPECT_TRUE(setAsideOddFile(dir.filePath("missing.ini"), "settings file"));
    EXPECT_TRUE(setAsideOddFile(fifo, "settings file"));
    EXPECT_FALSE(QFileInfo::exists(fifo));
    EXPECT_TRUE(S_ISFIFO(statOf(fifo + ".not-a-file-2").st_mode));
    EXPECT_EQ(bytesOf(fifo + ".not-a-file"), QByteArray("an earlier one"));
    EXPECT_EQ(bytesOf(regular), QByteArray("x"));
}

TEST(RegularFile, AFileWithoutReadPermissionSaysSo) {
    OpenFolder dir;
    const QString path = writeFile(dir.filePath("secret.c"), "int x;");
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    EXPECT_TRUE(unprivileged([&] {
        QByteArray bytes;
        QString error;
        return !readRegularFile(path, &bytes, &error) && error == "Permission denied" &&
               regularFileProblem(path) == "Permission denied";
    }));
}

TEST(SafeWrite, ReplacesTheFileKeepingItsModeAndLeavingNothingBehind) {
    QTemporaryDir dir;
    const QString path =
        writeFile(dir.filePath(QString::fromUtf8("g_m\xc3\xa4in \xd0\xb6.c")), "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    const ino_t oldInode = statOf(path).st_ino;
    QString error;
    ASSERT_TRUE(writeFileSafely(path, "new content", &error)) << error.toStdString();
    EXPECT_EQ(bytesOf(path), QByteArray("new content"));
    EXPECT_EQ(statOf(path).st_mode & 07777, 0640u);
    EXPECT_NE(statOf(path).st_ino, oldInode) << "written beside and renamed";

    const mode_t mask = ::umask(022);
    ASSERT_TRUE(writeFileSafely(dir.filePath("new.c"), "x"));
    ::umask(mask);
    EXPECT_EQ(statOf(dir.filePath("new.c")).st_mode & 07777, 0644u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // A link is followed: its target gets the text, the link stays a link.
    const QString link = dir.filePath("link.c");
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_TRUE(writeFileSafely(link, "through the link"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(bytesOf(path), QByteArray("through the link"));
}

TEST(SafeWrite, HardLinksAndReadOnlyFoldersAreWrittenInPlace) {
    QTemporaryDir dir;
    const QString path = writeFile(dir.filePath("a.c"), "old");
    const QString other = dir.filePath("b.c");
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    ASSERT_TRUE(writeFileSafely(path, "both names"));
    EXPECT_EQ(bytesOf(other), QByteArray("both names"));

    OpenFolder cache;
    OpenFolder folder;
    const QString locked = writeFile(folder.filePath("locked.c"), "old text");
    QFile::setPermissions(locked, QFileDevice::Permissions(0x6666));
    QFile::setPermissions(folder.dir.path(), QFileDevice::Permissions(0x5555));
    const bool saved = unprivileged([&] {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.dir.path()));
        QString error;
        return writeFileSafely(locked, "new text", &error) ||
               (std::cerr << error.toStdString() << '\n', false);
    });
    QFile::setPermissions(folder.dir.path(), QFileDevice::Permissions(0x7777));
    EXPECT_TRUE(saved);
    EXPECT_EQ(bytesOf(locked), QByteArray("new text"));
    EXPECT_EQ(QDir(folder.dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_TRUE(QDir(cache.filePath("Tarnwix/save-copies")).entryList(QDir::Files).isEmpty())
        << "the copy of the old content is gone once the write finished";
}

TEST(SafeWrite, KeepsOwnerAndGroup) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another owner to show this";
    }
    QTemporaryDir dir;
    const QString path = writeFile(dir.filePath("owned.c"), "old");
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
    ASSERT_TRUE(writeFileSafely(path, "new"));
    EXPECT_EQ(statOf(path).st_uid, kNobody);
    EXPECT_EQ(statOf(path).st_gid, kNobody);
}

// The limit of `ulimit -f`: the write fails with its reason instead of the
// signal ending the program, and the file keeps its old content.
TEST(SafeWrite, AFileSizeLimitFailsTheWriteAndKeepsTheOldContent) {
    QTemporaryDir dir;
    const QString path = writeFile(dir.filePath("big.c"), "old");
    const QString linked = writeFile(dir.filePath("linked.c"), "old linked");
    ASSERT_EQ(::link(QFile::encodeName(linked).constData(),
                     QFile::encodeName(dir.filePath("linked2.c")).constData()),
              0);
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error, linkedError;
    const bool written = writeFileSafely(path, QByteArray(10000, 'x'), &error);
    const bool linkedWritten = writeFileSafely(linked, QByteArray(10000, 'y'), &linkedError);
    ::setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, QString("File too large"));
    EXPECT_EQ(bytesOf(path), QByteArray("old"));
    EXPECT_FALSE(linkedWritten);
    EXPECT_EQ(linkedError, QString("File too large"));
    EXPECT_EQ(bytesOf(linked), QByteArray("old linked"));
}

TEST(SafeWrite, AFullDiskSaysSo) {
    QTemporaryDir dir;
    const QByteArray mountPoint = QFile::encodeName(dir.path());
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "no small file system can be mounted here (needs root in a "
                        "namespace that allows mounts): "
                     << std::strerror(errno);
    }
    const QString path = writeFile(dir.filePath("full.c"), "old");
    QString error;
    const bool written = writeFileSafely(path, QByteArray(200 * 1024, 'x'), &error);
    const QByteArray kept = bytesOf(path);
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    ::umount2(mountPoint.constData(), MNT_DETACH);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, QString("No space left on device"));
    EXPECT_EQ(kept, QByteArray("old"));
    EXPECT_EQ(left, QStringList{"full.c"});
}

TEST(SafeWrite, RefusesWhatIsNotARegularFile) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.c");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QString error;
    EXPECT_FALSE(writeFileSafely(fifo, "x", &error)); // would block in open() if tried
    EXPECT_EQ(error, QString("It is not a regular file"));
    EXPECT_FALSE(writeFileSafely(dir.path(), "x", &error));
    EXPECT_EQ(error, QString("Is a directory"));
    EXPECT_FALSE(writeFileSafely(dir.filePath("gone/x.c"), "x", &error));
    EXPECT_EQ(error, QString("No such file or directory"));
}

} // namespace

// Judged by the file (through links), never by its folder; the mode without
// any write bit holds for every user, and this user's own right for the rest.
TEST(WriteProtection, TheFileDecidesNotItsFolder) {
    OpenFolder dir;
    const QString open = writeFile(dir.filePath("open.c"), "a");
    const QString readOnly = writeFile(dir.filePath("readonly.c"), "a");
    ::chmod(QFile::encodeName(readOnly).constData(), 0444);
    const QString writeOnly = writeFile(dir.filePath("writeonly.c"), "a");
    ::chmod(QFile::encodeName(writeOnly).constData(), 0200);
    const QString link = dir.filePath("link.c");
    QFile::link(readOnly, link);
    const QString dangling = dir.filePath("dangling.c");
    QFile::link(dir.filePath("gone.c"), dangling);
    QDir(dir.dir.path()).mkdir("sealed");
    const QString inSealed = writeFile(dir.filePath("sealed/inside.c"), "a");
    ::chmod(QFile::encodeName(inSealed).constData(), 0666);
    ::chmod(QFile::encodeName(dir.filePath("sealed")).constData(), 0555);
    const struct {
        QString path;
        bool protectedForAll;
    } cases[] = {
        {dir.filePath("missing.c"), false},
        {open, false},
        {readOnly, true},
        {writeOnly, false},
        {link, true},
        {dangling, false},
        {inSealed, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isWriteProtected(c.path), c.protectedForAll) << c.path.toStdString();
    // Another user's 0644 file is theirs to change, and the 0666 file in a
    // folder no one may write to is still open to anyone.
    // (Run as root, the check runs as "nobody", to whom the file is another's.)
    const bool othersFile = ::geteuid() == 0;
    ::chmod(QFile::encodeName(open).constData(), 0644);
    EXPECT_TRUE(unprivileged([&] {
        return isWriteProtected(open) == othersFile && isWriteProtected(readOnly) &&
               !isWriteProtected(inSealed);
    }));
    ::chmod(QFile::encodeName(dir.filePath("sealed")).constData(), 0755);
}
