#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace platform {
class Dialogs;
class ScriptedDialogs;
} // namespace platform

namespace test_support {

// Points HOME, the XDG folders and the runtime folder at a fresh temporary
// folder, selects the offscreen platform and installs scripted dialogs, so a
// test that forgot to script one never waits on a real dialog. Lives for the
// whole test process.
class PrivateEnvironment {
public:
    PrivateEnvironment();
    ~PrivateEnvironment();
    static QString root();

private:
    QTemporaryDir dir;
};

// Installs fresh scripted dialogs for the lifetime of the object and
// restores the previous service afterwards.
class ScopedScriptedDialogs {
public:
    ScopedScriptedDialogs();
    ~ScopedScriptedDialogs();
    platform::ScriptedDialogs& operator*() { return *scripted; }
    platform::ScriptedDialogs* operator->() { return scripted; }

private:
    platform::ScriptedDialogs* scripted;
    std::unique_ptr<platform::Dialogs> previous;
};

// The build's program folder (tarnwix, rd and the data files).
QString programDir();
QString fixturesDir();

} // namespace test_support

#include <functional>

namespace test_support {

// Runs the event loop until the condition holds or the time is up; true when
// it held.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
// The process exists and has not ended (a zombie has ended).
bool processAlive(qint64 pid);

} // namespace test_support
