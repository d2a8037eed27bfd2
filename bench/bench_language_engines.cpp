// The C, VB, Perl and HTML engines over texts of their languages (1 MB and
// 10 MB): the engine alone on the hidden box, and the whole-document pass of
// a shown editor that the user waits for, with the longest time the window
// could not paint; colouring with a keyword list of 100,000 entries; and
// what a key costs in a large HTML page. Peaks come from running one
// benchmark at a time (--benchmark_filter).
#include "support/BenchSupport.h"
#include "support/EventLoop.h"

#include "editor/CColouring.h"
#include "editor/HtmlColouring.h"
#include "editor/PerlColouring.h"
#include "editor/RichTextBox.h"
#include "editor/VBColouring.h"
#include "editor/srcText.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

enum Language { VB, Perl, Html, C };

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

QString cText(qsizetype size) {
    QString out = "/*\n * g_big.c -- generated\n */\n#include \"g_local.h\"\n\n";
    for (int i = 0; out.size() < size; ++i) {
        const QString n = QString::number(i);
        out += "/*\n==================\nG_Handler" + n + "\n==================\n*/\n" +
               "void G_Handler" + n + "( gentity_t *ent, int mode ) {\n\tint\t\tj;\n" +
               "\tchar\t*s = \"say \\\"" + n + "\\\"\\n\"; // quoted\n" +
               "\tif ( mode == '\"' ) { return; } /* odd */\n\tfor ( j = 0 ; j < " + n +
               " ; j++ ) {\n\t\ttrap_SendServerCommand( -1, va( \"print %i\", j ) );\n" +
               "\t}\n}\n\n";
    }
    return out;
}

QString textOf(Language language, qsizetype size) {
    switch (language) {
    case C:
        return cText(size);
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

void colourOnTheBox(Language language, editor::ScratchBox& box, const editor::KeywordList& black,
                    const editor::KeywordList& blue) {
    const editor::EngineColours colours;
    const editor::PauseRequested never = [] { return false; };
    editor::ScanProgress progress;
    if (language == VB)
        editor::colorizeWordsVB(box, black, blue, colours, true, progress, never);
    else if (language == Perl)
        editor::colorizeWordsPerl(box, editor::KeywordList(), blue, colours, progress, never);
    else if (language == C)
        editor::colorizeWordsC(box, black, blue, colours, progress, never);
    else
        editor::colorizeWordsHTML(box, 0, progress, never);
}

void BM_Engine(benchmark::State& state) {
    const auto language = Language(state.range(0));
    const QString text = textOf(language, sizeOf(state));
    const editor::KeywordList black("*MsgBox*Len*");
    const editor::KeywordList blue("*Dim*As*Integer*Long*For*To*Next*Private*Sub*End*my*print*"
                                   "return*if*sub*use*foreach*split*int*char*void*for*");
    editor::ScratchBox box;
    for (auto _ : state) {
        state.PauseTiming();
        box.setText(text);
        state.ResumeTiming();
        colourOnTheBox(language, box, black, blue);
    }
    setCounters(state, text.size());
}
BENCHMARK(BM_Engine)
    ->ArgsProduct({{C, VB, Perl, Html}, {1024, 10240}})
    ->ArgNames({"language", "KiB"})
    ->Unit(benchmark::kMillisecond);

// The pass a user waits for after opening a file, with the shipped keyword
// files of the program folder.
void BM_ColourDocument(benchmark::State& state) {
    const auto language = Language(state.range(0));
    const QString text = textOf(language, sizeOf(state));
    const int mode = language == VB ? 0 : language == Perl ? 5 : language == C ? 6 : 1;
    srcText control;
    control.resize(800, 600);
    control.show();
    double freeze = 0;
    for (auto _ : state) {
        state.PauseTiming();
        control.setText(text);
        state.ResumeTiming();
        freeze = std::max(freeze, bench_support::longestFreezeMs([&] {
                              control.ColourDocument(mode);
                              while (control.PassRunning())
                                  QApplication::processEvents(QEventLoop::WaitForMoreEvents);
                          }));
    }
    setCounters(state, text.size());
    state.counters["freeze_ms"] = freeze;
}
BENCHMARK(BM_ColourDocument)
    ->ArgsProduct({{C, VB, Perl, Html}, {1024, 10240}})
    ->ArgNames({"language", "KiB"})
    ->Unit(benchmark::kMillisecond);

// A keyword list of 100,000 entries, with an empty entry among them, over
// 1 MB of each language; building the list's index is counted apart.
void BM_LargeKeywordList(benchmark::State& state) {
    const auto language = Language(state.range(0));
    const QString text = textOf(language, bench_support::smoke() ? 8 * 1024 : 1024 * 1024);
    QString listText = "*Dim*As*my*print*int*char*void**";
    for (int i = 0; i < 100000; ++i)
        listText += "word" + QString::number(i) + "*";
    QElapsedTimer built;
    built.start();
    const editor::KeywordList list(listText);
    const double buildMs = double(built.nsecsElapsed()) / 1e6;
    editor::ScratchBox box;
    for (auto _ : state) {
        state.PauseTiming();
        box.setText(text);
        state.ResumeTiming();
        colourOnTheBox(language, box, list, list);
    }
    setCounters(state, text.size());
    state.counters["entries"] = list.entryCount();
    state.counters["index_ms"] = buildMs;
}
BENCHMARK(BM_LargeKeywordList)
    ->ArgsProduct({{C, VB, Perl}})
    ->ArgNames({"language"})
    ->Unit(benchmark::kMillisecond);

// "<b>" typed in the middle of a large HTML page and in a C file of the same
// size: the time per key, from key down to key up.
void BM_TypeTag(benchmark::State& state) {
    const auto language = Language(state.range(0));
    const QString text = textOf(language, sizeOf(state));
    srcText control;
    control.resize(800, 600);
    control.show();
    control.setText(text);
    control.ColourDocument(language == C ? 6 : 1);
    while (control.PassRunning())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    editor::RichTextBox& box = *control.RTFBox();
    const int middle = box.lineIndex(box.lineCount() / 2);
    auto press = [&box](Qt::Key key, const QString& character, Qt::KeyboardModifiers modifiers) {
        QKeyEvent down(QEvent::KeyPress, key, modifiers, character);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, character);
        QApplication::sendEvent(&box, &down);
        QApplication::sendEvent(&box, &up);
    };
    for (auto _ : state) {
        state.PauseTiming();
        control.setSelStart(middle);
        state.ResumeTiming();
        press(Qt::Key_Less, "<", Qt::ShiftModifier);
        press(Qt::Key_B, "b", Qt::NoModifier);
        press(Qt::Key_Greater, ">", Qt::ShiftModifier);
        state.PauseTiming();
        control.Undo();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(qint64(state.iterations()) * 3);
    state.counters["text_KiB"] = double(text.size()) / 1024;
    state.counters["per_key"] =
        benchmark::Counter(3.0 * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TypeTag)
    ->ArgsProduct({{Html, C}, {1024, 10240}})
    ->ArgNames({"language", "KiB"})
    ->Unit(benchmark::kMillisecond);

} // namespace
