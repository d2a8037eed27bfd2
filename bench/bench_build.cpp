// Build run overhead: a batch of no-op tool calls run through rd from the
// menu command to "Done", against the same commands started directly; and
// the build run alone, on a bare list, to show what the window adds.
#include "mainwindow/OutputList.h"
#include "mainwindow/frmMain.h"
#include "modbuild/BuildCommands.h"
#include "modbuild/BuildOutput.h"
#include "modbuild/ExeBatch.h"
#include "modbuild/PaneSections.h"
#include "platform/CommandLine.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedDialogs.h"
#include "support/BenchSupport.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceCommands.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QListView>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

int toolCalls() {
    return bench_support::smoke() ? 2 : 20;
}

// A build goes on from the event loop; the figure is the time to its end.
template <typename Running> void runUntilEnded(Running running) {
    while (running())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// A workspace of sources for the EXE/DLL build with linking off, so its
// batch is one compile line per source; the compiler is a no-op.
struct NoOpBuild {
    NoOpBuild() {
        QByteArray text;
        for (int i = 0; i < toolCalls(); ++i) {
            const QString source = dir.filePath(QString("s%1.c").arg(i));
            QFile(source).open(QIODevice::WriteOnly);
            text += "SOUR=" + source.toUtf8() + "\r\n";
        }
        QFile file(dir.filePath("bench.tws"));
        file.open(QIODevice::WriteOnly);
        file.write(text + "\r\n");
        file.close();
        workspaceFile = file.fileName();
        ws.LoadWorkspace(workspaceFile);
        settings.comPath = "/bin/true";
        settings.useLnk = false;
    }
    QStringList commandLines() const {
        QStringList lines;
        for (const QString& source : ws.SourceFiles().paths())
            lines << settings.comPath + ' ' + settings.params + ' ' + source + ' ' +
                         settings.sufparam;
        return lines;
    }
    QTemporaryDir dir;
    QString workspaceFile;
    workspace::Workspace ws;
    Settings settings;
};

void BM_MenuBuildThroughRd(benchmark::State& state) {
    NoOpBuild build;
    frmMain main;
    main.Form_Load();
    main.settings() = build.settings;
    // The workspace is opened as a user does, with the file dialog answered.
    auto answers = std::make_unique<platform::ScriptedDialogs>();
    answers->answerOpen({build.workspaceFile});
    auto previous = platform::setDialogs(std::move(answers));
    main.menuAction("mnuFileOW")->trigger();
    platform::setDialogs(std::move(previous));
    QAction* command = main.menuAction("mnuBuildEXE");
    for (auto _ : state) {
        command->trigger();
        runUntilEnded([&] { return main.builds().isBuilding(); });
        const QAbstractItemModel* shown = main.findChild<QListView*>("lstOut")->model();
        QCoreApplication::processEvents();
        if (shown->index(shown->rowCount() - 1, 0).data().toString() != "Done") {
            state.SkipWithError("the build did not end with Done");
            break;
        }
    }
    state.counters["tool_calls"] = toolCalls();
}
BENCHMARK(BM_MenuBuildThroughRd)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SameCommandsDirectly(benchmark::State& state) {
    NoOpBuild build;
    const QStringList lines = build.commandLines();
    for (auto _ : state) {
        for (const QString& line : lines) {
            const QStringList parts = platform::splitCommandLine(line);
            QProcess process;
            process.start(parts.first(), parts.mid(1));
            if (!process.waitForFinished()) {
                state.SkipWithError("a command did not run");
                return;
            }
        }
    }
    state.counters["tool_calls"] = toolCalls();
}
BENCHMARK(BM_SameCommandsDirectly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RunnerOnABareList(benchmark::State& state) {
    NoOpBuild build;
    QListView list;
    QStatusBar statusBar;
    OutputList pane(list, statusBar);
    modbuild::PaneSections sections(pane);
    modbuild::BuildRunner runner(sections, nullptr, platform::programFolder());
    const modbuild::ComposedBatch batch =
        modbuild::composeExeBatch(build.ws.SourceFiles().paths(), {}, build.settings);
    for (auto _ : state) {
        runner.RunBuildBatch(batch, build.ws.SourceFiles().paths());
        runUntilEnded([&] { return runner.isRunning(); });
    }
}
BENCHMARK(BM_RunnerOnABareList)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading a long output step by step: prompts, located messages whose files
// are looked up, and plain lines, as a build with many warnings prints them.
void BM_ReadBuildOutput(benchmark::State& state) {
    QTemporaryDir dir;
    const QString source = dir.filePath("cg_main.c");
    QFile(source).open(QIODevice::WriteOnly);
    const int steps = bench_support::smoke() ? 20 : 10000;
    QStringList lines;
    for (int i = 0; i < steps; ++i)
        lines << "" << dir.path() + ">q3lcc -S " + source
              << source + ":" + QString::number(i + 1) + ": warning: missing return value"
              << "q3lcc: some other line";
    struct Discard : modbuild::BuildOutputSink {
        void lineRead(const modbuild::ReadLine&) override {}
        void stepFailed(qint64, qint64) override {}
        void stepEnded(const modbuild::StepStart&, bool) override {}
    } discard;
    for (auto _ : state) {
        modbuild::BuildOutputReader reader(discard);
        for (const QString& line : lines)
            reader.read(line);
        reader.finish(0);
        benchmark::DoNotOptimize(reader.buildFailed());
    }
    state.counters["lines"] = lines.size();
    state.SetItemsProcessed(state.iterations() * lines.size());
}
BENCHMARK(BM_ReadBuildOutput)->Unit(benchmark::kMillisecond);

} // namespace
