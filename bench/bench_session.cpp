// Coming back to where the user was: a session of a workspace and 20 open
// documents (each about 40 KB of C, as ioquake3's game files are), restored
// in a fresh main window until every document is coloured and at its line;
// the time and the longest freeze of the event loop.
#include "support/BenchSupport.h"
#include "support/EventLoop.h"
#include "support/ModSource.h"

#include "documents/DocumentCommands.h"
#include "documents/frmDocument.h"
#include "editor/srcText.h"
#include "mainwindow/SessionKeeper.h"
#include "mainwindow/frmMain.h"
#include "startup/Instance.h"
#include "workspace/WorkspaceCommands.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace bench_support;

namespace {

// Writes a workspace file and its C documents to a temporary folder, describes them in a Session,
// and times SessionKeeper::restore on a new frmMain in each iteration. The clock runs on until no
// open document reports PassRunning, while a FreezeWatch on the same event loop records the
// longest gap. Once the clock has been read, each document's line is compared with the saved one,
// and the window is closed before the next iteration builds its own.
QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

void BM_RestoreSession(benchmark::State& state) {
    const int documents = smoke() ? 3 : int(state.range(0));
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("game"));
    Session session;
    QByteArray workspaceText;
    for (int i = 0; i < documents; ++i) {
        const QString path = writeFile(dir.filePath(QStringLiteral("game/g_file%1.c").arg(i)),
                                       modSource(smoke() ? 4 * 1024 : 40 * 1024));
        workspaceText += "GAME=" + path.toUtf8() + "\r\n";
        // The saved lines differ, 100 for the first document, 110 for the second and 290 for the
        // twentieth, so one restored at another's line is not counted.
        session.documents.push_back(SessionDocument{path, 100 + 10 * i});
    }
    session.workspace = writeFile(dir.filePath("mod.tws"), workspaceText + "\r\n");
    session.active = documents / 2;
    std::vector<double> times;
    double freeze = 0;
    int atTheirLines = 0;
    for (auto _ : state) {
        frmMain main;
        main.Form_Load();
        // Events queued while the window was built are handled here, before the clock and the
        // freeze watch start.
        QApplication::processEvents();
        FreezeWatch watch;
        QElapsedTimer clock;
        clock.start();
        SessionKeeper(main, main.documents(), main.workspace()).restore(session);
        const QList<frmDocument*> open = main.documents().openDocuments();
        waitFor([&] {
            return std::none_of(open.begin(), open.end(),
                                [](frmDocument* d) { return d->code->PassRunning(); });
        });
        // One more turn, still timed, handles events that are pending when the last pass ends.
        QApplication::processEvents();
        const double ms = clock.nsecsElapsed() / 1e6;
        freeze = std::max(freeze, watch.longestMs());
        atTheirLines = 0;
        // Document i is compared with saved entry i, which relies on openDocuments() keeping the
        // session's order.
        for (int i = 0; i < open.size(); ++i)
            atTheirLines += open[i]->code->CurrentLine() == session.documents[i].line;
        state.SetIterationTime(ms / 1000);
        times.push_back(ms);
        main.documentArea().closeAllSubWindows();
        main.close();
        startup::UnmarkMainWindow();
        startup::ReleaseInstanceMutex();
    }
    if (atTheirLines != documents)
        state.SkipWithError("not every document came back at its line");
    state.counters["documents"] = documents;
    state.counters["median_ms"] = median(times);
    state.counters["longest_freeze_ms"] = freeze;
    state.SetLabel(modSourceOrigin().toStdString());
}
BENCHMARK(BM_RestoreSession)
    ->ArgName("documents")
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
