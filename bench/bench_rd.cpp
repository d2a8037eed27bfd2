// A build batch of no-op tool calls through the rd executable, through its
// interpreter in this process, and the same calls started directly with
// QProcess: what the redirector adds to a build.
#include "BatchFile.h"
#include "BatchInterpreter.h"
#include "OutputSink.h"
#include "support/BenchSupport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const char* const kTool = "/bin/true";

int toolCalls() {
    return bench_support::smoke() ? 3 : 20;
}

QByteArray batchText() {
    QByteArray batch;
    for (int i = 0; i < toolCalls(); ++i)
        batch += QByteArray(kTool) + " -S file" + QByteArray::number(i) + ".c\r\n";
    return batch;
}

void BM_RdExecutable(benchmark::State& state) {
    QTemporaryDir dir;
    const QString batch = dir.filePath("twscom.bat");
    QFile file(batch);
    if (!file.open(QIODevice::WriteOnly) || file.write(batchText()) < 0) {
        state.SkipWithError("cannot write the batch");
        return;
    }
    file.close();
    const QStringList arguments{batch, ">", dir.filePath("tws.err")};
    const QString rd = QCoreApplication::applicationDirPath() + "/rd";
    for (auto _ : state) {
        QProcess process;
        process.start(rd, arguments);
        if (!process.waitForFinished(-1) || process.exitCode() != 0) {
            state.SkipWithError("rd failed");
            return;
        }
    }
    state.counters["tool calls"] = toolCalls();
}

void BM_RdInterpreterInProcess(benchmark::State& state) {
    QTemporaryDir dir;
    const QStringList lines = rd::batchLines(batchText());
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (auto _ : state) {
        QBuffer output;
        output.open(QIODevice::WriteOnly);
        rd::OutputSink sink(output);
        if (rd::BatchInterpreter(sink, dir.path(), environment).run(lines) != 0) {
            state.SkipWithError("a tool call failed");
            return;
        }
        benchmark::DoNotOptimize(output.data());
    }
    state.counters["tool calls"] = toolCalls();
}

void BM_DirectQProcess(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < toolCalls(); ++i) {
            QProcess process;
            process.start(kTool, {"-S", "file" + QString::number(i) + ".c"});
            if (!process.waitForFinished(-1) || process.exitCode() != 0) {
                state.SkipWithError("the tool failed");
                return;
            }
        }
    }
    state.counters["tool calls"] = toolCalls();
}

} // namespace

BENCHMARK(BM_RdExecutable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RdInterpreterInProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectQProcess)->Unit(benchmark::kMillisecond);
