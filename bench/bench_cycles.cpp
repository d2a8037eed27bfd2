// Long runs of one program: 200 open/close cycles of a 1 MB document and 50
// builds with stand-in tools. The figures are what stays behind: open file
// descriptors and resident memory after the run against after the first
// cycle (which loads what is loaded once).
#include "support/BenchSupport.h"

#include "documents/DocumentCommands.h"
#include "documents/frmDocument.h"
#include "editor/srcText.h"
#include "mainwindow/frmMain.h"
#include "modbuild/BuildCommands.h"
#include "platform/ScriptedDialogs.h"
#include "startup/Instance.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QMdiArea>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Descriptors of sockets and pipes show up as links to something that is no regular file, so
// QDir::System is needed to count them too. Links to directories are left out. Both readings
// follow the same rule, so their difference holds.
int openFileDescriptors() {
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

double residentMb() {
    return bench_support::statusKb("VmRSS:") / 1024.0;
}

// What is left after the first cycle and after the last.
struct Leftovers {
    // first() has to run before report(): with both fields still 0, the whole of the present use
    // would count as growth.
    int fdAfterFirst = 0;
    double rssAfterFirst = 0;
    void first() {
        fdAfterFirst = openFileDescriptors();
        rssAfterFirst = residentMb();
    }
    void report(benchmark::State& state, int cycles, const char* what) const {
        // Growth may be negative when the process gives memory back after the first cycle.
        const int fdGrowth = openFileDescriptors() - fdAfterFirst;
        const double rssGrowth = residentMb() - rssAfterFirst;
        state.counters["cycles"] = cycles;
        state.counters["fd_growth"] = fdGrowth;
        state.counters["rss_growth_MB"] = rssGrowth;
        // The end figures are the baseline plus the growth, not a new reading, so the line agrees
        // with the counters: 40.0 MB and a growth of 2.5 print as 40.0 -> 42.5.
        std::printf("%s: %d cycles, file descriptors %d -> %d, resident memory %.1f -> %.1f MB\n",
                    what, cycles, fdAfterFirst, fdAfterFirst + fdGrowth, rssAfterFirst,
                    rssAfterFirst + rssGrowth);
    }
};

QByteArray megabyteOfC() {
    QByteArray out;
    // Whole functions are added until the size reaches 1,048,576 bytes, so the result runs over by
    // less than one function. The number keeps each name distinct.
    for (int i = 0; out.size() < 1024 * 1024; ++i)
        out += "static int G_Think" + QByteArray::number(i) +
               "( gentity_t *ent ) {\n\t// think\n\treturn ent->health > 0;\n}\n\n";
    return out;
}

// processEvents() alone does not deliver deferred deletions asked for outside an event loop, so
// they are sent explicitly, for all objects. Events that the deletions cause are handled after
// them. Without this, closed windows would still count as left behind.
void settle() {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// The destructor's body runs before the member window is destroyed, so closing and releasing still
// have a live window. It also runs when a benchmark returns early with an error.
struct LoadedMain {
    LoadedMain() { main.Form_Load(); }
    ~LoadedMain() {
        main.close();
        startup::UnmarkMainWindow();
        startup::ReleaseInstanceMutex();
    }
    frmMain main;
};

} // namespace

static void BM_OpenAndClose1MbDocument(benchmark::State& state) {
    const int cycles = bench_support::smoke() ? 3 : 200;
    QTemporaryDir dir;
    const QString path = dir.filePath("g_big.c");
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(megabyteOfC());
    }
    // Declared after the temporary folder and so destroyed before it: the file stays on disk as
    // long as the window lives.
    LoadedMain loaded;
    frmMain& main = loaded.main;
    for (auto _ : state) {
        Leftovers leftovers;
        for (int i = 0; i < cycles; ++i) {
            frmDocument* document = main.documents().OpenDocument(path);
            // Closing must wait until the pass is over, or a cycle would measure an interrupted
            // opening. WaitForMoreEvents sleeps between events instead of spinning.
            while (document && document->code->PassRunning())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (!document) {
                state.SkipWithError("the document did not open");
                return;
            }
            main.documentArea().closeAllSubWindows();
            settle();
            // The baseline is taken after settle(), as the last reading is, so 200 cycles show the
            // growth of the 199 after the first.
            if (i == 0)
                leftovers.first();
        }
        leftovers.report(state, cycles, "open/close 1 MB");
    }
}
// One iteration holds all the cycles, so the reported time is that of the whole run.
BENCHMARK(BM_OpenAndClose1MbDocument)->Unit(benchmark::kSecond)->Iterations(1);

static void BM_FiftyBuilds(benchmark::State& state) {
    const int cycles = bench_support::smoke() ? 3 : 50;
    QTemporaryDir dir;
    // A stand-in compiler that prints a warning and an error line for each
    // file, as lcc does.
    const QString compiler = dir.filePath("lcc");
    {
        QFile tool(compiler);
        tool.open(QIODevice::WriteOnly);
        // The shell loop leaves the last argument in f, so the source is expected at the end of
        // the command line. The warning goes to standard output, the error line to standard error,
        // and exit 0 still reports success.
        tool.write("#!/bin/sh\nfor a; do f=$a; done\n"
                   "echo \"$f:3: warning: unused variable\"\n"
                   "echo \"$f:9: error: missing ;\" >&2\nexit 0\n");
        tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QByteArray text;
    for (int i = 0; i < 10; ++i) {
        const QString source = dir.filePath(QStringLiteral("s%1.c").arg(i));
        // Opening for writing creates an empty source, and the temporary QFile closes it at the
        // end of the statement.
        QFile(source).open(QIODevice::WriteOnly);
        text += "SOUR=" + source.toUtf8() + "\r\n";
    }
    const QString workspaceFile = dir.filePath("bench.tws");
    {
        QFile file(workspaceFile);
        file.open(QIODevice::WriteOnly);
        file.write(text + "\r\n");
    }
    LoadedMain loaded;
    frmMain& main = loaded.main;
    main.settings().comPath = compiler;
    main.settings().useLnk = false;
    auto answers = std::make_unique<platform::ScriptedDialogs>();
    answers->answerOpen({workspaceFile});
    // The scripted answer stands in for the file dialog only while the workspace is opened; the
    // former dialogs are put back before the first build.
    auto previous = platform::setDialogs(std::move(answers));
    main.menuAction("mnuFileOW")->trigger();
    platform::setDialogs(std::move(previous));
    QAction* command = main.menuAction("mnuBuildEXE");
    for (auto _ : state) {
        Leftovers leftovers;
        for (int i = 0; i < cycles; ++i) {
            command->trigger();
            // The build goes on after trigger() returns, so events are handled until it ends, and
            // once more for what is still queued before the output is read.
            while (main.builds().isBuilding())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            QApplication::processEvents();
            const QAbstractItemModel* output = main.findChild<QListView*>("lstOut")->model();
            if (output->index(output->rowCount() - 1, 0).data().toString() != "Done") {
                state.SkipWithError("a build did not end with Done");
                return;
            }
            settle();
            if (i == 0)
                leftovers.first();
        }
        leftovers.report(state, cycles, "builds");
    }
}
BENCHMARK(BM_FiftyBuilds)->Unit(benchmark::kSecond)->Iterations(1);
