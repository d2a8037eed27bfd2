// A file of one very long line (20 MB) in the editor: opening it, and what
// each caret blink, keystroke, caret move and save then costs.
#include "support/BenchSupport.h"

#include "editor/RichTextBox.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

int lineBytes() {
    return bench_support::smoke() ? 200 * 1024 : 20 * 1024 * 1024;
}

// One line of C-like words, ending without a break.
QString writeLongLine(const QTemporaryDir& dir) {
    const QString path = dir.filePath("oneline.txt");
    QByteArray line;
    line.reserve(lineBytes());
    for (int i = 0; line.size() < lineBytes(); ++i)
        line += "int v" + QByteArray::number(i % 1000) + " = a + b; ";
    line.truncate(lineBytes());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(line);
    return path;
}

struct LongLineBox {
    LongLineBox() : path(writeLongLine(dir)) {
        box.resize(800, 600);
        box.show();
        box.loadFile(path, 1);
        QApplication::processEvents();
    }
    QTemporaryDir dir;
    QString path;
    editor::RichTextBox box;
};

void press(editor::RichTextBox& box, Qt::Key key, const QString& text = QString()) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&box, &down);
    QApplication::sendEvent(&box, &up);
}

// The box as a caret blink leaves it: the visible part painted again.
void repaint(editor::RichTextBox& box) {
    box.viewport()->repaint();
}

} // namespace

static void BM_LongLineOpen(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = writeLongLine(dir);
    for (auto _ : state) {
        editor::RichTextBox box;
        box.resize(800, 600);
        box.show();
        if (!box.loadFile(path, 1)) {
            state.SkipWithError("not loaded");
            break;
        }
        repaint(box);
    }
}
BENCHMARK(BM_LongLineOpen)->Unit(benchmark::kMillisecond)->Iterations(2);

static void BM_LongLineRepaint(benchmark::State& state) {
    LongLineBox s;
    s.box.setSelStart(lineBytes() / 2);
    for (auto _ : state)
        repaint(s.box);
}
BENCHMARK(BM_LongLineRepaint)->Unit(benchmark::kMicrosecond);

// A typed character (range 0) or a caret move to the right (range 1) in the
// middle of the line, and the paint after it.
static void BM_LongLineKey(benchmark::State& state) {
    LongLineBox s;
    s.box.setSelStart(lineBytes() / 2);
    const bool typing = state.range(0) == 0;
    for (auto _ : state) {
        if (typing)
            press(s.box, Qt::Key_X, QStringLiteral("x"));
        else
            press(s.box, Qt::Key_Right);
        repaint(s.box);
    }
}
BENCHMARK(BM_LongLineKey)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

static void BM_LongLineSave(benchmark::State& state) {
    LongLineBox s;
    const QString out = s.dir.filePath("saved.txt");
    for (auto _ : state)
        if (!s.box.saveFile(out, 1))
            state.SkipWithError("not saved");
}
BENCHMARK(BM_LongLineSave)->Unit(benchmark::kMillisecond)->Iterations(2);
