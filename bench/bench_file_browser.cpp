// The file browser on a folder of 100,000 files: how long until its list is
// shown, and the longest the window goes without handling events meanwhile.
#include "support/BenchSupport.h"

#include "mainwindow/frmMain.h"
#include "startup/Instance.h"
#include "workspace/FileBrowser.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

QString folderOfFiles(const QTemporaryDir& dir, int count) {
    const QString folder = dir.filePath("many");
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        QFile file(folder + QStringLiteral("/file%1.c").arg(i, 6, 10, QLatin1Char('0')));
        file.open(QIODevice::WriteOnly);
    }
    return folder;
}

} // namespace

static void BM_FolderOf100000Files(benchmark::State& state) {
    const int count = bench_support::smoke() ? 1000 : 100000;
    QTemporaryDir dir;
    const QString folder = folderOfFiles(dir, count);
    frmMain main;
    main.Form_Load();
    QApplication::processEvents();
    auto* list = main.findChild<QListWidget*>(QStringLiteral("File1"));
    // A timer that should fire every 10 ms: the longest gap between two of
    // its ticks is how long the window was frozen.
    qint64 longestGapNs = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGapNs = std::max(longestGapNs, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });
    for (auto _ : state) {
        main.fileBrowser().setDir1Path(dir.path());
        QApplication::processEvents();
        longestGapNs = 0;
        ticker.start();
        sinceTick.start();
        QElapsedTimer clock;
        clock.start();
        main.fileBrowser().setDir1Path(folder);
        while (list->count() < count)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        QApplication::processEvents();
        ticker.stop();
        longestGapNs = std::max(longestGapNs, sinceTick.nsecsElapsed());
    }
    state.counters["files"] = count;
    state.counters["longest_freeze_ms"] = longestGapNs / 1e6;
    main.close();
    startup::UnmarkMainWindow();
    startup::ReleaseInstanceMutex();
}
BENCHMARK(BM_FolderOf100000Files)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
