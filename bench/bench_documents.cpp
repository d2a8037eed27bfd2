// Opening a 2 MB C file from the command line: ParseCommand to a coloured,
// editable document window, with the process's peak memory.
#include "support/BenchSupport.h"

#include "documents/DocumentCommands.h"
#include "documents/frmDocument.h"
#include "editor/srcText.h"
#include "mainwindow/frmMain.h"
#include "startup/Instance.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A mod-style C source of about the given size.
QByteArray generatedSource(int bytes) {
    QByteArray out;
    for (int i = 0; out.size() < bytes; ++i) {
        const QByteArray n = QByteArray::number(i);
        out += "/*\n================\nG_Think" + n + "\n================\n*/\n";
        out += "static qboolean G_Think" + n + "( gentity_t *ent, vec3_t origin, int count ) {\n";
        out += "\tint\t\ti;\n\tfloat\tdist = 0.0f;\n\n\t// walk the entities in range\n";
        out += "\tfor ( i = 0 ; i < count ; i++ ) {\n";
        out +=
            "\t\tif ( ent->client == NULL || ent->health <= 0 ) {\n\t\t\treturn qfalse;\n\t\t}\n";
        out += "\t\tdist += VectorLength( origin ) * " + QByteArray::number(i % 97) + ";\n";
        out += "\t\ttrap_SendServerCommand( -1, \"print \\\"think " + n + "\\n\\\"\" );\n";
        out += "\t}\n\treturn qtrue;\n}\n\n";
    }
    return out;
}

void closeAll(frmMain& main) {
    main.documentArea().closeAllSubWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

static void BM_OpenFromCommandLine(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("g_big.c");
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(generatedSource(bench_support::smoke() ? 20 * 1024 : 2 * 1024 * 1024));
    }
    frmMain main;
    main.Form_Load();
    QApplication::processEvents();
    const qint64 before = bench_support::statusKb("VmHWM:");
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        main.ParseCommand("\"" + path + "\"");
        const frmDocument* document = main.documents().activeDocument();
        // A large file goes in and is coloured after ParseCommand returns.
        while (document && document->code->PassRunning())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double seconds = clock.nsecsElapsed() / 1e9;
        if (!document || document->windowTitle() != path || document->code->Mode() != 6 ||
            document->code->Locked()) {
            state.SkipWithError("no coloured, editable document window");
            break;
        }
        state.SetIterationTime(seconds);
        closeAll(main);
    }
    state.counters["bytes"] = double(QFile(path).size());
    state.counters["VmHWM_MB"] = bench_support::statusKb("VmHWM:") / 1024.0;
    state.counters["VmHWM_growth_MB"] = (bench_support::statusKb("VmHWM:") - before) / 1024.0;
    main.close();
    startup::UnmarkMainWindow();
    startup::ReleaseInstanceMutex();
}
BENCHMARK(BM_OpenFromCommandLine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
