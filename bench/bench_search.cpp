// Search on C as mods are written (support/ModSource.h):
// - Replace All of 10,000 matches in an 8 MB file through the Replace
//   commands: the whole of it as the user waits (finding, replacing,
//   colouring what changed, the repaint), and the longest freeze of the
//   event loop;
// - Find in Files with 10,000 hits in a workspace of 50 files, from the
//   dialog's button until the log holds every hit, and the longest freeze.
#include "support/BenchFrame.h"
#include "support/BenchSupport.h"
#include "support/EventLoop.h"
#include "support/ModSource.h"

#include "documents/DocumentCommands.h"
#include "documents/frmDocument.h"
#include "editor/srcText.h"
#include "search/DocumentReplace.h"
#include "search/FindInFilesCommands.h"
#include "search/ReplaceCommands.h"
#include "search/SearchStatus.h"
#include "search/frmFnF.h"
#include "search/frmOut.h"
#include "search/frmReplace.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace bench_support;

namespace {

// Builds C files with a known number of cg_oldName lines in a temporary folder, then drives the
// program's own command objects and dialogs over them. Both benchmarks start a clock and a
// FreezeWatch just before the action, run the event loop until the work reports its end, and pass
// the time on by hand. The number of matches is checked against the number planted, and a mismatch
// marks the run as failed. Windows are closed after each round so that the next one starts afresh.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// The source with a line using the name after every so many lines, so that
// the name occurs `count` times spread over the whole file.
QByteArray withName(const QByteArray& source, const QByteArray& name, int count) {
    const QList<QByteArray> lines = source.split('\n');
    const qsizetype every = std::max<qsizetype>(1, lines.size() / count);
    QByteArray out;
    // An added line is the name plus five characters, so eight per name leaves room to spare and
    // the array need not grow.
    out.reserve(source.size() + count * (name.size() + 8));
    int placed = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        out += lines[i];
        out += '\n';
        if (placed < count && i % every == every - 1) {
            out += "\t" + name + "++;\n";
            ++placed;
        }
    }
    return out;
}

// Keeps the last status text, which BM_ReplaceAll compares with the message expected for its
// number of matches.
class QuietStatus : public search::SearchStatus {
public:
    void showSearchStatus(const QString& text) override { said = text; }
    QString said;
};

void BM_ReplaceAll(benchmark::State& state) {
    const int count = smoke() ? 100 : int(state.range(1));
    const QByteArray source = withName(
        modSource(smoke() ? 64 * 1024 : qsizetype(state.range(0)) * 1024), "cg_oldName", count);
    QTemporaryDir dir;
    const QString path = writeFile(dir, "cg_main.c", source);
    bench_support::BenchFrame frame;
    DocumentCommands documents(frame);
    QuietStatus status;
    ReplaceCommands commands(frame.window, documents, status);
    // The dialog is opened and filled once; the rounds below reuse its settings.
    commands.mnuEditReplace_Click();
    commands.dialog()->txtFind()->setText(QStringLiteral("cg_oldName"));
    commands.dialog()->txtReplace()->setText(QStringLiteral("cg_newName"));
    commands.dialog()->chkWholeWord()->setChecked(true);
    std::vector<double> times;
    double freeze = 0;
    for (auto _ : state) {
        // Each round opens the file from disk again, so the file must still hold the old name.
        frmDocument* document = documents.OpenDocument(path);
        // Colouring after the load has to finish first, or it would fall into the measured time.
        waitFor([&] { return !document->code->PassRunning(); });
        QApplication::processEvents();
        FreezeWatch watch;
        QElapsedTimer clock;
        clock.start();
        bool ended = false;
        // Connected before replaceAll so that the signal is caught even if it comes during the
        // call. The lambda refers to a variable of this round, so the connection has to be cut
        // before the round ends.
        const auto done =
            QObject::connect(&commands, &ReplaceCommands::replaceAllEnded, [&] { ended = true; });
        commands.replaceAll();
        // The end of replacing is not the end of the wait: the recolouring it sets off counts too.
        waitFor([&] { return ended && !document->code->PassRunning(); });
        QObject::disconnect(done);
        QApplication::processEvents();
        const double ms = clock.nsecsElapsed() / 1e6;
        freeze = std::max(freeze, watch.longestMs());
        // Manual time is given in seconds, so 250 ms becomes 0.25.
        state.SetIterationTime(ms / 1000);
        times.push_back(ms);
        // Checked with the clock already read, as fetching and searching the whole text would
        // distort the result. The message proves the count, the search that no old name is left.
        if (status.said != search::replacedText(count) ||
            search::DocumentText(*document->code).text().contains(QStringLiteral("cg_oldName"))) {
            state.SkipWithError("not every match was replaced");
            break;
        }
        document->noteTextSaved(); // closes without asking
        document->close();
        // Carries out deletions that closing has put off, so that closed documents do not pile up
        // over the rounds. The document pointer must not be used after this.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["bytes"] = double(source.size());
    state.counters["matches"] = count;
    state.counters["median_ms"] = median(times);
    state.counters["longest_freeze_ms"] = freeze;
    // Shows in the report where the source text came from.
    state.SetLabel(modSourceOrigin().toStdString());
}
BENCHMARK(BM_ReplaceAll)
    ->ArgNames({"KB", "matches"})
    ->Args({8192, 10000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_FindInFilesHits(benchmark::State& state) {
    const int files = smoke() ? 5 : 50;
    // 10,000 hits over 50 files make 200 in each; a smoke run has 5 files with 20 each, 100 in
    // all.
    const int hitsPerFile = smoke() ? 20 : int(state.range(0)) / files;
    QTemporaryDir dir;
    QByteArray workspaceText;
    for (int i = 0; i < files; ++i) {
        const QString path = dir.filePath(QStringLiteral("game/g_file%1.c").arg(i));
        // QFile creates no folders, so this has to come before writeFile.
        QDir().mkpath(dir.filePath("game"));
        writeFile(dir, QStringLiteral("game/g_file%1.c").arg(i),
                  withName(modSource(80 * 1024), "cg_oldName", hitsPerFile));
        workspaceText += "GAME=" + path.toUtf8() + "\r\n";
    }
    const QString workspaceFile = writeFile(dir, "mod.tws", workspaceText + "\r\n");
    workspace::Workspace model;
    model.LoadWorkspace(workspaceFile);
    bench_support::BenchFrame frame;
    DocumentCommands documents(frame);
    FindInFilesCommands commands(frame.area, frame.window, model, documents);
    std::vector<double> times;
    double freeze = 0;
    qsizetype lines = 0;
    for (auto _ : state) {
        commands.mnuEditFindnF_Click();
        commands.findDialog()->txtFind()->setText(QStringLiteral("cg_oldName"));
        FreezeWatch watch;
        QElapsedTimer clock;
        clock.start();
        commands.findDialog()->cmdFind()->click();
        // Fetched after the click, which starts the search whose log is awaited here.
        frmOut* out = commands.outputWindow();
        waitFor([&] { return !out->searching(); });
        QApplication::processEvents();
        const double ms = clock.nsecsElapsed() / 1e6;
        freeze = std::max(freeze, watch.longestMs());
        // The log ends with a line break, which leaves an empty last block that is not a line.
        lines = out->Text1()->document()->blockCount() - 1;
        state.SetIterationTime(ms / 1000);
        times.push_back(ms);
        out->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // With 10,000 hits in 50 files the log has 10,051 lines: one heading, 50 file lines and the
    // hits. The value is that of the last round, so only that round is checked.
    const qsizetype hits = lines - 1 - files; // less "Searching for" and the "Found" lines
    if (hits != qsizetype(files) * hitsPerFile)
        state.SkipWithError("not every hit is in the log");
    state.counters["files"] = files;
    state.counters["hits"] = double(hits);
    state.counters["median_ms"] = median(times);
    state.counters["longest_freeze_ms"] = freeze;
}
// The three rounds are fixed, and median_ms is taken over their times.
BENCHMARK(BM_FindInFilesHits)
    ->ArgName("hits")
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
