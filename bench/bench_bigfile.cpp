// A large C file in the program (ioquake3's cgame, game and ui sources five
// times over, 10.76 MB and 404,820 lines, with TARNWIX_IOQ3 set; else the
// generator's text of that size):
// - the first start given the file: from the first window shown to the first
//   frame of the editor with the file's first screen coloured, with the
//   splash (its one second included) and without it;
// - the time to open it whole and the resident memory it adds, per byte of
//   the file;
// - a scroll through the whole file a page at a time: what it adds to the
//   resident memory, the lines left laid out, and the time of a page; then
//   a whole pass over it again, and what that leaves.
#include "support/BenchSupport.h"
#include "support/EventLoop.h"
#include "support/ModSource.h"

#include "documents/DocumentCommands.h"
#include "documents/frmDocument.h"
#include "editor/LayoutRelease.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "mainwindow/frmMain.h"
#include "platform/CommandPaths.h"
#include "platform/FreedMemory.h"
#include "startup/Instance.h"
#include "startup/Main.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

using bench_support::median;
using bench_support::waitFor;

QByteArray largeSource() {
    return bench_support::smoke() ? bench_support::modSource(200 * 1024)
                                  : bench_support::moduleSources(5);
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

double residentMb() {
    return double(bench_support::statusKb("VmRSS:")) / 1024;
}

frmMain* mainWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<frmMain*>(top); main && main->isVisible())
            return main;
    return nullptr;
}

bool firstLineColoured(const editor::RichTextBox& box) {
    const QTextBlock first = box.document()->firstBlock();
    return first.length() > 1 && first.begin() != first.end() &&
           first.begin().fragment().charFormat().hasProperty(QTextFormat::ForegroundBrush);
}

// Notes when an editor's view first paints with its first line coloured.
class FirstColouredFrame : public QObject {
public:
    FirstColouredFrame() {
        clock.start();
        qApp->installEventFilter(this);
    }
    ~FirstColouredFrame() override { qApp->removeEventFilter(this); }
    double ms = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (ms < 0 && event->type() == QEvent::Paint)
            if (auto* box = qobject_cast<editor::RichTextBox*>(watched->parent()))
                if (watched == box->viewport() && firstLineColoured(*box))
                    ms = clock.nsecsElapsed() / 1e6;
        return false;
    }

private:
    QElapsedTimer clock;
};

void closeMainWindow() {
    QPointer<frmMain> main = mainWindow();
    if (main) {
        frmDocument* document = main->documents().activeDocument();
        waitFor([&] { return !document || !document->code->PassRunning(); });
        main->close();
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

void BM_FirstColouredScreen(benchmark::State& state) {
    const bool splash = state.range(0) != 0;
    QTemporaryDir dir;
    const QString path = writeFile(dir, "modules.c", largeSource());
    const QString command = platform::CommandLineFromArguments({path}, QDir::currentPath());
    std::vector<double> times;
    for (auto _ : state) {
        FirstColouredFrame frame;
        startup::showFirstWindow(command, splash);
        waitFor([&] { return frame.ms >= 0; });
        state.SetIterationTime(frame.ms / 1000);
        times.push_back(frame.ms);
        closeMainWindow();
    }
    state.counters["first_frame_ms"] = median(times);
    state.SetLabel(bench_support::modSourceOrigin().toStdString());
}
BENCHMARK(BM_FirstColouredScreen)
    ->ArgName("splash")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The main window as a first start leaves it, then the file opened in it;
// the editor alone, or with clangd (where it is installed), which gets the
// file's text and answers with its diagnostics and symbols.
void BM_LargeFileMemory(benchmark::State& state) {
    platform::takeLargeBlocksFromTheSystem(); // as the program's start does
    QTemporaryDir dir;
    const QByteArray source = largeSource();
    const QString path = writeFile(dir, "modules.c", source);
    const QByteArray programs = qgetenv("PATH");
    if (state.range(0) == 0)
        qputenv("PATH", ""); // no clangd to be found
    for (auto _ : state) {
        frmMain main;
        main.resize(1100, 720);
        main.Form_Load();
        QApplication::processEvents();
        platform::returnFreedMemory();
        const double before = residentMb();
        QElapsedTimer opening;
        opening.start();
        main.OpenDocument(path);
        frmDocument* document = main.documents().activeDocument();
        waitFor([&] { return !document->code->PassRunning(); });
        const double openMs = opening.nsecsElapsed() / 1e6;
        QApplication::processEvents();
        const double open = residentMb();

        editor::RichTextBox& box = *document->code->RTFBox();
        QScrollBar& bar = *box.verticalScrollBar();
        std::vector<double> pages;
        double slowest = 0;
        for (int value = 0; value < bar.maximum(); value += bar.pageStep()) {
            QElapsedTimer clock;
            clock.start();
            bar.setValue(value);
            box.viewport()->repaint();
            QApplication::processEvents();
            pages.push_back(clock.nsecsElapsed() / 1e6);
            slowest = std::max(slowest, pages.back());
        }
        const double scrolled = residentMb();
        state.counters["laid_out_lines"] = editor::LayoutRelease::laidOutBlocks(*box.document());
        state.counters["bytes"] = double(source.size());
        state.counters["lines"] = box.lineCount();
        state.counters["open_ms"] = openMs;
        state.counters["open_added_mb"] = open - before;
        state.counters["bytes_per_byte"] = (open - before) * 1024 * 1024 / double(source.size());
        state.counters["scroll_added_mb"] = scrolled - open;
        state.counters["page_median_ms"] = median(pages);
        state.counters["page_slowest_ms"] = slowest;

        // A whole pass again, as a change of mode makes: every line's
        // colours change, and Qt lays out every line it changes.
        document->code->ColourDocument(6);
        waitFor([&] { return !document->code->PassRunning(); });
        waitFor([&] { return editor::LayoutRelease::laidOutBlocks(*box.document()) < 4096; });
        state.counters["recolour_added_mb"] = residentMb() - scrolled;
        main.documentArea().closeAllSubWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main.close();
        startup::UnmarkMainWindow();
    }
    qputenv("PATH", programs);
    state.SetLabel(bench_support::modSourceOrigin().toStdString());
}
BENCHMARK(BM_LargeFileMemory)
    ->ArgName("clangd")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace
