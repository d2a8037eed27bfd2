#include "support/TestEnvironment.h"

#include "platform/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace test_support {

namespace {
QString rootPath;
}

PrivateEnvironment::PrivateEnvironment() {
    rootPath = dir.path();
    const QStringList folders = {"home", "config", "data", "cache", "runtime", "tmp"};
    for (const QString& f : folders)
        QDir(rootPath).mkpath(f);
    QFile::setPermissions(rootPath + "/runtime",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", (rootPath + "/home").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (rootPath + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (rootPath + "/data").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (rootPath + "/cache").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (rootPath + "/runtime").toLocal8Bit());
    qputenv("TMPDIR", (rootPath + "/tmp").toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::setDialogs(std::make_unique<platform::ScriptedDialogs>());
}

PrivateEnvironment::~PrivateEnvironment() = default;

QString PrivateEnvironment::root() {
    return rootPath;
}

ScopedScriptedDialogs::ScopedScriptedDialogs() {
    auto owned = std::make_unique<platform::ScriptedDialogs>();
    scripted = owned.get();
    previous = platform::setDialogs(std::move(owned));
}

ScopedScriptedDialogs::~ScopedScriptedDialogs() {
    platform::setDialogs(std::move(previous));
}

QString programDir() {
    return QCoreApplication::applicationDirPath();
}

QString fixturesDir() {
    return QStringLiteral(TARNWIX_FIXTURES_DIR);
}

} // namespace test_support

#include <QElapsedTimer>
#include <QThread>

namespace test_support {

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

bool processAlive(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    // "pid (name) state ...": the state follows the name's closing parenthesis.
    const QByteArray fields = stat.readAll();
    const qsizetype close = fields.lastIndexOf(')');
    return close >= 0 && close + 2 < fields.size() && fields[close + 2] != 'Z';
}

} // namespace test_support
