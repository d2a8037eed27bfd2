// Start-up and forwarding with the real program: from starting it to its main
// window being shown and marked for later starts (less the splash's one-second
// timer), and a second start's whole wait, with the first instance answering
// and with it frozen.
#include "platform/Paths.h"
#include "platform/RuntimeFolder.h"
#include "startup/Instance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <csignal>

namespace {

QString programPath() {
    return QCoreApplication::applicationDirPath() + "/tarnwix";
}

// Polls every millisecond, so the figure is not rounded to a poll interval.
bool waitForMark(int timeoutMs) {
    const QString socketPath =
        platform::joinPath(platform::runtimeFolder(), QLatin1String(startup::kMainWindowMark));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(1))
            return true;
        QThread::msleep(1);
    }
    return false;
}

void stop(QProcess& process) {
    process.kill();
    process.waitForFinished(5000);
}

// A second start given a file, timed from its start to its end.
void timeSecondStarts(benchmark::State& state, bool frozen) {
    QProcess first;
    first.start(programPath(), {});
    if (!waitForMark(20000)) {
        state.SkipWithError("the program did not start");
        stop(first);
        return;
    }
    if (frozen)
        ::kill(pid_t(first.processId()), SIGSTOP);
    QTemporaryDir dir;
    const QString path = dir.filePath("g_main.c");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("int main(void) { return 0; }\n");
    file.close();
    for (auto _ : state) {
        QProcess second;
        QElapsedTimer clock;
        clock.start();
        second.start(programPath(), {path});
        second.waitForFinished(30000);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
    if (frozen)
        ::kill(pid_t(first.processId()), SIGCONT);
    stop(first);
}

} // namespace

static void BM_StartToMainWindow(benchmark::State& state) {
    for (auto _ : state) {
        QProcess process;
        QElapsedTimer clock;
        clock.start();
        process.start(programPath(), {});
        if (!waitForMark(20000)) {
            state.SkipWithError("the program did not start");
            break;
        }
        const double ms = clock.nsecsElapsed() / 1e6 - 1000.0;
        state.SetIterationTime(ms / 1000.0);
        stop(process);
    }
}
BENCHMARK(BM_StartToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The target: a second start ends well within its 5000 ms.
static void BM_SecondStartForwardsAFile(benchmark::State& state) {
    timeSecondStarts(state, false);
}
BENCHMARK(BM_SecondStartForwardsAFile)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The target: the second start's waits share one 5000 ms deadline while the
// first instance never answers; what the figure has beyond it is the
// process's own start and end (BM_SecondStartForwardsAFile shows their size).
static void BM_SecondStartWithTheFirstFrozen(benchmark::State& state) {
    timeSecondStarts(state, true);
}
BENCHMARK(BM_SecondStartWithTheFirstFrozen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
