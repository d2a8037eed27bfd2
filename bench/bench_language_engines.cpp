// The VB, Perl and HTML engines over texts of their languages (200 KB and
// 1 MB): the engine alone on the hidden box, and the whole-document pass of
// a shown editor that the user waits for. Peaks come from running one
// benchmark at a time (--benchmark_filter).
#include "support/BenchSupport.h"

#include "editor/HtmlColouring.h"
#include "editor/PerlColouring.h"
#include "editor/VBColouring.h"
#include "editor/srcText.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

enum Language { VB, Perl, Html };

QString vbText(qsizetype size) {
    QString out = "VERSION 5.00\r\nBegin VB.Form frmMain\r\n   Caption = \"Main\"\r\n"
                  "   Begin VB.CommandButton cmdGo\r\n      Caption = \"Go\"\r\n   End\r\nEnd\r\n"
                  "Attribute VB_Name = \"frmMain\"\r\nOption Explicit\r\n";
    for (int i = 0; out.size() < size; ++i) {
        const QString n = QString::number(i);
        out += "' Handles button " + n + "\r\nPrivate Sub cmdGo" + n + "_Click()\r\n" +
               "    Dim i As Integer, total As Long\r\n    For i = 1 To " + n + "\r\n" +
               "        total = total + Len(\"item \" & i) ' count it\r\n    Next i\r\n" +
               "    REM tell the user\r\n    MsgBox \"Total: \" & total\r\nEnd Sub\r\n\r\n";
    }
    return out;
}

QString perlText(qsizetype size) {
    QString out = "#!/usr/bin/perl\nuse strict;\nuse warnings;\n\n";
    for (int i = 0; out.size() < size; ++i) {
        const QString n = QString::number(i);
        out +=
            "# handler " + n + "\nsub handler_" + n + " {\n    my ($self, $x) = @_;\n" +
            "    my @items = split /,/, $x;\n    print \"Item \\\"$_\\\"\\n\" foreach @items;\n" +
            "    return scalar(@items) if $#items > " + n + ";\n";
        if (i % 10 == 0)
            out += "    print <<EOF;\nHandler " + n + " done with $x\nEOF\n";
        out += "}\n\n";
    }
    return out;
}

QString htmlText(qsizetype size) {
    QString out = "<!DOCTYPE html>\n<html>\n<head><title>Mod</title></head>\n<body>\n";
    for (int i = 0; out.size() < size; ++i) {
        const QString n = QString::number(i);
        out += "<div class=\"item\" id=\"item-" + n + "\">\n  <p>Some <b>bold</b> text and " +
               "<a href=\"page-" + n + ".html\" target=_blank>a link</a>.</p>\n  <!-- note " + n +
               " -->\n</div>\n";
        if (i % 20 == 0)
            out += "<script>var x = " + n + "; if (x < 3) { x++; }</script>\n";
    }
    return out + "</body>\n</html>\n";
}

QString textOf(Language language, qsizetype size) {
    switch (language) {
    case VB:
        return vbText(size);
    case Perl:
        return perlText(size);
    default:
        return htmlText(size);
    }
}

qsizetype sizeOf(const benchmark::State& state) {
    return bench_support::smoke() ? 8 * 1024 : qsizetype(state.range(1)) * 1024;
}

void setCounters(benchmark::State& state, qsizetype size) {
    state.SetBytesProcessed(qint64(state.iterations()) * size);
    state.counters["text_KiB"] = double(size) / 1024;
    state.counters["peak_rss_MB"] = double(bench_support::statusKb("VmHWM:")) / 1024;
}

void BM_Engine(benchmark::State& state) {
    const auto language = Language(state.range(0));
    const QString text = textOf(language, sizeOf(state));
    const editor::KeywordList black("*MsgBox*Len*");
    const editor::KeywordList blue("*Dim*As*Integer*Long*For*To*Next*Private*Sub*End*my*print*"
                                   "return*if*sub*use*foreach*split*");
    const editor::EngineColours colours;
    const editor::CancelRequested never = [] { return false; };
    editor::ScratchBox box;
    for (auto _ : state) {
        state.PauseTiming();
        box.setText(text);
        state.ResumeTiming();
        editor::ScanProgress progress;
        if (language == VB)
            editor::colorizeWordsVB(box, black, blue, colours, true, progress, never);
        else if (language == Perl)
            editor::colorizeWordsPerl(box, editor::KeywordList(), blue, colours, progress, never);
        else
            editor::colorizeWordsHTML(box, 0, progress, never);
    }
    setCounters(state, text.size());
}
BENCHMARK(BM_Engine)
    ->ArgsProduct({{VB, Perl, Html}, {200, 1024}})
    ->ArgNames({"language", "KiB"})
    ->Unit(benchmark::kMillisecond);

// The pass a user waits for after opening a file, with the shipped keyword
// files of the program folder.
void BM_ColourDocument(benchmark::State& state) {
    const auto language = Language(state.range(0));
    const QString text = textOf(language, sizeOf(state));
    const int mode = language == VB ? 0 : language == Perl ? 5 : 1;
    srcText control;
    control.resize(800, 600);
    control.show();
    for (auto _ : state) {
        state.PauseTiming();
        control.setText(text);
        state.ResumeTiming();
        control.ColourDocument(mode);
        while (control.PassRunning())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    setCounters(state, text.size());
}
BENCHMARK(BM_ColourDocument)
    ->ArgsProduct({{VB, Perl, Html}, {200, 1024}})
    ->ArgNames({"language", "KiB"})
    ->Unit(benchmark::kMillisecond);

} // namespace
