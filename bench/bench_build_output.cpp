// A tool that prints 200 MB, run through the real rd into the real output
// pane: how long the event loop ever went without a turn (freeze_ms), how
// much the program's memory grew (rss_growth_MB), how long after the tool's
// end the build's end was shown (end_after_tool_s), and how many lines the
// pane kept. The flood is plain lines (kind 0), or one line in ten a warning
// that names an existing file (each looked up, and kept for F4; kind 1), or
// plain lines and then an error, which turns every shown line of its step
// red (kind 2).
#include "mainwindow/OutputList.h"
#include "modbuild/BatchText.h"
#include "modbuild/BuildRunner.h"
#include "modbuild/PaneSections.h"
#include "platform/ProgramFolder.h"
#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

// 200 MB; TARNWIX_FLOOD_MB sets another size.
qint64 floodBytes() {
    return bench_support::environmentNumber("TARNWIX_FLOOD_MB", bench_support::smoke() ? 2 : 200) *
           1024 * 1024;
}

// A megabyte of the lines the tool prints over and over.
QByteArray floodBlock(const QString& folder, bool warnings) {
    const QByteArray plain = "compiling the generated table entry with its long descriptive name, "
                             "nothing to report here\n";
    const QByteArray warning = folder.toUtf8() + "/gen.c:12: warning: conversion of constant\n";
    QByteArray block;
    for (int i = 0; block.size() < 1024 * 1024; ++i)
        block += warnings && i % 10 == 9 ? warning : plain;
    return block;
}

// The tool: the lines, then the time it ended, in milliseconds.
QByteArray floodTool(const QString& folder, bool failing) {
    const QByteArray error =
        failing ? "echo\necho '" + folder.toUtf8() + "/gen.c:1: syntax error'\n" : QByteArray();
    return "#!/bin/sh\nwhile cat \"" + folder.toUtf8() + "/block\"; do :; done | head -c " +
           QByteArray::number(floodBytes()) + "\n" + error +
           "echo $(($(date +%s%N) / 1000000)) > \"" + folder.toUtf8() + "/ended\"\n";
}

void BM_FloodOfOutput(benchmark::State& state) {
    const bool warnings = state.range(0) == 1;
    const bool failing = state.range(0) == 2;
    QTemporaryDir dir;
    const QString tool = dir.filePath("flood");
    QFile script(tool);
    script.open(QIODevice::WriteOnly);
    script.write(floodTool(dir.path(), failing));
    script.close();
    QFile block(dir.filePath("block"));
    block.open(QIODevice::WriteOnly);
    block.write(floodBlock(dir.path(), warnings));
    block.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);
    QFile(dir.filePath("gen.c")).open(QIODevice::WriteOnly);

    QListView list;
    QStatusBar statusBar;
    list.resize(800, 300);
    list.show();
    OutputList pane(list, statusBar);
    modbuild::PaneSections sections(pane);
    modbuild::BuildRunner runner(sections, nullptr, platform::programFolder());
    modbuild::ComposedBatch batch;
    batch.ready = true;
    batch.path = dir.filePath("twscom.bat");
    batch.text = "@" + tool + "\r\n";

    for (auto _ : state) {
        QFile::remove(dir.filePath("ended"));
        const qint64 rssBefore = bench_support::statusKb("VmRSS:");
        qint64 rssPeak = rssBefore;
        qint64 endedAt = 0;
        runner.runningChanged = [&](bool running) {
            if (!running)
                endedAt = QDateTime::currentMSecsSinceEpoch();
        };
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longest = 0;
        QTimer tick;
        tick.setInterval(0);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, clock.nsecsElapsed() - last);
            last = clock.nsecsElapsed();
        });
        QTimer memory;
        memory.setInterval(20);
        QObject::connect(&memory, &QTimer::timeout,
                         [&] { rssPeak = std::max(rssPeak, bench_support::statusKb("VmRSS:")); });
        clock.start();
        tick.start();
        memory.start();
        runner.RunBuildBatch(batch, {});
        while (runner.isRunning())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                            50);
        tick.stop();
        memory.stop();
        rssPeak = std::max(rssPeak, bench_support::statusKb("VmRSS:"));
        QFile ended(dir.filePath("ended"));
        ended.open(QIODevice::ReadOnly);
        const qint64 toolEnded = ended.readAll().trimmed().toLongLong();
        state.counters["freeze_ms"] = double(longest) / 1e6;
        state.counters["rss_growth_MB"] = double(rssPeak - rssBefore) / 1024;
        state.counters["end_after_tool_s"] = double(endedAt - toolEnded) / 1000;
        state.counters["total_s"] = double(clock.elapsed()) / 1000;
        state.counters["pane_lines"] = pane.lineCount();
        state.counters["output_MB"] = double(floodBytes()) / (1024 * 1024);
    }
}
BENCHMARK(BM_FloodOfOutput)
    ->ArgName("kind")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
