// The editor control on real-size C files: whole-document colouring beside
// Debian's `highlight -O rtf`, a typed character and the line re-colouring
// in a 20,000-line file.
#include "support/BenchSupport.h"

#include "editor/RichTextBox.h"
#include "editor/srcText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

// A mod-style C source of about the given size: functions with comments,
// strings, Quake III types and trap calls.
QByteArray generatedSource(int bytes, int lines = 0) {
    QByteArray out;
    for (int i = 0; out.size() < bytes || out.count('\n') < lines; ++i) {
        out += "/*\n================\nG_Think" + QByteArray::number(i) +
               "\n\nRuns the entity's think function.\n================\n*/\n";
        out += "static qboolean G_Think" + QByteArray::number(i) +
               "( gentity_t *ent, vec3_t origin, int count ) {\n";
        out += "\tint\t\ti;\n\tfloat\tdist = 0.0f;\n\ttrace_t\ttr;\n\n";
        out += "\t// walk the entities in range\n";
        out += "\tfor ( i = 0 ; i < count ; i++ ) {\n";
        out += "\t\tif ( ent->client == NULL || ent->health <= 0 ) {\n";
        out += "\t\t\treturn qfalse;\n\t\t}\n";
        out += "\t\ttrap_Trace( &tr, origin, NULL, NULL, ent->r.currentOrigin, ent->s.number, "
               "MASK_SHOT );\n";
        out += "\t\tdist += VectorLength( origin ) * " + QByteArray::number(i % 97) + ";\n";
        out += "\t\ttrap_SendServerCommand( -1, \"print \\\"think " + QByteArray::number(i) +
               "\\n\\\"\" );\n";
        out += "\t}\n\treturn qtrue;\n}\n\n";
    }
    return out;
}

struct SourceFile {
    explicit SourceFile(int bytes, int lines = 0) {
        path = dir.filePath("big.c");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(generatedSource(bytes, lines));
    }
    QTemporaryDir dir;
    QString path;
};

qint64 peakRssKb() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

int sizeArgument(const benchmark::State& state) {
    return bench_support::smoke() ? 20 * 1024 : int(state.range(0)) * 1024;
}

void BM_LoadAndColour(benchmark::State& state) {
    SourceFile file(sizeArgument(state));
    for (auto _ : state) {
        srcText control;
        control.resize(800, 600);
        control.show();
        benchmark::DoNotOptimize(control.LoadFile(file.path, 1));
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(file.path).size());
    state.counters["peak_rss_MB"] = double(peakRssKb()) / 1024;
}
BENCHMARK(BM_LoadAndColour)->Arg(200)->Arg(2048)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HighlightRtf(benchmark::State& state) {
    const QString program = QStandardPaths::findExecutable("highlight");
    if (program.isEmpty()) {
        state.SkipWithError("highlight is not installed");
        return;
    }
    SourceFile file(sizeArgument(state));
    const QString out = file.dir.filePath("out.rtf");
    for (auto _ : state) {
        QProcess p;
        p.start(program, {"-O", "rtf", "-i", file.path, "-o", out});
        p.waitForFinished(-1);
        if (p.exitCode() != 0)
            state.SkipWithError("highlight failed");
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(file.path).size());
}
BENCHMARK(BM_HighlightRtf)->Arg(200)->Arg(2048)->Unit(benchmark::kMillisecond)->UseRealTime();

void sendKey(QWidget* target, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

double median(std::vector<double> samples) {
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// A loaded 20,000-line file (much less in smoke mode) with the caret in the
// middle of a line in its middle.
struct LoadedControl {
    LoadedControl() : file(0, bench_support::smoke() ? 500 : 20000) {
        control.resize(800, 600);
        control.show();
        control.LoadFile(file.path, 1);
        const int middle = control.RTFBox()->lineIndex(control.LineCount() / 2 + 3);
        control.setSelStart(middle + 2);
    }
    SourceFile file;
    srcText control;
};

void BM_TypedCharacter(benchmark::State& state) {
    LoadedControl loaded;
    QWidget* box = loaded.control.RTFBox();
    std::vector<double> samples;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        sendKey(box, Qt::Key_A, "a");
        samples.push_back(timer.nsecsElapsed() / 1e6);
    }
    state.counters["lines"] = loaded.control.LineCount();
    state.counters["median_ms"] = median(samples);
}
BENCHMARK(BM_TypedCharacter)->Unit(benchmark::kMicrosecond);

void BM_LeaveEditedLine(benchmark::State& state) {
    LoadedControl loaded;
    QWidget* box = loaded.control.RTFBox();
    std::vector<double> samples;
    QElapsedTimer timer;
    bool down = true;
    for (auto _ : state) {
        state.PauseTiming();
        sendKey(box, Qt::Key_A, "a");
        state.ResumeTiming();
        timer.start();
        sendKey(box, down ? Qt::Key_Down : Qt::Key_Up);
        samples.push_back(timer.nsecsElapsed() / 1e6);
        down = !down;
    }
    state.counters["median_ms"] = median(samples);
}
BENCHMARK(BM_LeaveEditedLine)->Unit(benchmark::kMicrosecond);

} // namespace
