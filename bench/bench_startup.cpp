// Start-up: from starting the program to its main window being shown and
// marked for later starts, less the splash's one-second timer.
#include "platform/Paths.h"
#include "platform/RuntimeFolder.h"
#include "startup/Instance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {
// Polls every millisecond, so the figure is not rounded to a poll interval.
bool waitForMark(const QString& socketPath, int timeoutMs) {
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
} // namespace

static void BM_StartToMainWindow(benchmark::State& state) {
    const QString program = QCoreApplication::applicationDirPath() + "/tarnwix";
    const QString mark =
        platform::joinPath(platform::runtimeFolder(), QLatin1String(startup::kMainWindowMark));
    for (auto _ : state) {
        QProcess process;
        QElapsedTimer clock;
        clock.start();
        process.start(program, {});
        if (!waitForMark(mark, 20000)) {
            state.SkipWithError("the program did not start");
            break;
        }
        const double ms = clock.nsecsElapsed() / 1e6 - 1000.0;
        state.SetIterationTime(ms / 1000.0);
        process.kill();
        process.waitForFinished(5000);
    }
}
BENCHMARK(BM_StartToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
