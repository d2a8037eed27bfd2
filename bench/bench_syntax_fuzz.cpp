// Fuzzes the syntax definition reader with seeded, deterministic mutations
// of the shipped syntax file and of small hand-made ones: byte flips,
// inserted headers, names, "=", ";", line breaks and non-ASCII bytes,
// deletions, truncations, splices and repeated stretches (up to lists past
// their limit). Every input must read without failing into a definition
// whose lists keep their limit and whose entries are lower-case single
// lines; and the highlighter with that definition must leave the text of a
// random document full of RTF's own signs and colour changes as it was. A violation prints the
// input and aborts. CTest runs a few thousand inputs; by hand the default is a million,
// TARNWIX_SYNTAX_FUZZ_INPUTS sets any count and TARNWIX_SYNTAX_FUZZ_SEED another sequence.
#include "support/BenchSupport.h"

#include "editor/RtfCodec.h"
#include "highlight/RtfHighlighter.h"
#include "platform/TextFile.h"

#include <QByteArrayList>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

constexpr qsizetype kMaxInputSize = 256 << 10;

qint64 environmentNumber(const char* name, qint64 fallback) {
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok && value > 0 ? value : fallback;
}

qint64 inputCount() {
    return environmentNumber("TARNWIX_SYNTAX_FUZZ_INPUTS", bench_support::smoke() ? 3000 : 1000000);
}

// One list just short of its limit, so that repeats push it over.
QByteArray nearlyFull() {
    return "[string delim]\n'\n[operators]\n" + QByteArray("+\n").repeated(32760) + "[block]\n{\n";
}

QByteArrayList seeds() {
    QByteArrayList list;
    QFile shipped(QStringLiteral(TARNWIX_SOURCE_DIR "/data/tarnwix.stx"));
    if (shipped.open(QIODevice::ReadOnly))
        list << shipped.readAll();
    list << "[keywords]\r\nint\r\nReturn\r\n[func subs]\r\ntrap_Print\r\n[operators]\r\n+\r\n"
            "[comments]\r\nsingleline=//\r\nmultilinestart=/*\r\nmultilineend=*/\r\n"
            "[string delim]\r\n\"\r\n[block]\r\n{\r\n";
    list << "[KEYWORDS] \n;x\n ;y\n[comments]\nsingleline =x\nsingleline=\nmultiline=\n"
            "[string delim]\n   \n\\\n[block]\n}\n[unknown]\nz\n";
    list << "[keywords]\n\\\n{\n}\n\\tab\n\\par\n\t\n\xe9t\xe9\n[operators]\n\\'\n\\u\n"
            "[comments]\nsingleline=\\\nmultilinestart={\nmultilineend=}\n[string delim]\n\\\n"
            "[block]\n\\\n";
    return list;
}

class Mutator {
public:
    explicit Mutator(quint64 seed) : random_(seed) {}

    QByteArray mutate(const QByteArray& seed, const QByteArrayList& others) {
        QByteArray s = seed;
        const int count = 1 + int(below(8));
        for (int k = 0; k < count; ++k)
            mutateOnce(s, others);
        if (s.size() > kMaxInputSize)
            s.truncate(kMaxInputSize);
        return s;
    }

    quint64 below(quint64 n) { return n ? random_() % n : 0; }

    // A document of the signs that RTF escapes, words of the syntax files
    // and line breaks, in runs of the editor's colours and marks, so that
    // colour changes stand next to every kind of character.
    rtf::Document document() {
        static const char* const pieces[] = {
            "int",        "x",     " ",   "  ", "\t",  "\n",     "\\",     "{",          "}",
            "\"",         "'",     "//",  "/*", "*/",  "\u00e9", "\u4e2d", "\U0001F600", "if{",
            "trap_Print", "\\par", "cf1", "9",  "caf", ";",      "=",      "+",          "\r"};
        static const qint64 colours[] = {-1, 0, 0xFF0000, 0x8000, 0x7F0000};
        rtf::Document d;
        const int runs = 1 + int(below(40));
        for (int r = 0; r < runs; ++r) {
            QString text;
            for (int k = 1 + int(below(4)); k > 0; --k)
                text += QString::fromUtf8(pieces[below(std::size(pieces))]);
            const qint64 back = below(4) ? -1 : 0x8080FF;
            d.runs.push_back({text, {colours[below(std::size(colours))], back}});
        }
        return d;
    }

private:
    void mutateOnce(QByteArray& s, const QByteArrayList& others) {
        static const char* const tokens[] = {"[keywords]",
                                             "[operators]",
                                             "[scope]",
                                             "[func subs]",
                                             "[comments]",
                                             "[string delim]",
                                             "[block]",
                                             "[",
                                             "]",
                                             "singleline=",
                                             "multilinestart=",
                                             "multilineend=",
                                             "multiline=",
                                             "=",
                                             ";",
                                             " ",
                                             "\t",
                                             "\r\n",
                                             "\n",
                                             "\r",
                                             "\\",
                                             "{",
                                             "}",
                                             "\"",
                                             "*",
                                             "/*",
                                             "*/",
                                             "//",
                                             "\\cf1 ",
                                             "\\par",
                                             "\\'e9",
                                             "\\u-10179?",
                                             "\xe9",
                                             "\xc3\xa9",
                                             "\x80",
                                             "\x00",
                                             "9",
                                             "e",
                                             "caf",
                                             "tab",
                                             "u"};
        const qsizetype at = qsizetype(below(quint64(s.size()) + 1));
        switch (below(8)) {
        case 0: // flip a byte
            if (!s.isEmpty())
                s[qMin(at, s.size() - 1)] = char(below(256));
            break;
        case 1:
        case 2: {
            const char* token = tokens[below(std::size(tokens))];
            s.insert(at, token, qsizetype(qMax<size_t>(1, qstrlen(token))));
            break;
        }
        case 3: // delete a stretch
            s.remove(at, qsizetype(below(64)));
            break;
        case 4:
            s.truncate(at);
            break;
        case 5: { // splice in part of another input
            const QByteArray& other = others[int(below(quint64(others.size())))];
            const qsizetype from = qsizetype(below(quint64(other.size()) + 1));
            s = s.left(at) + other.mid(from, qsizetype(below(4096)));
            break;
        }
        default: { // repeat a stretch: short lines many times, or a long one
            const QByteArray piece = s.mid(at, qsizetype(1 + below(32)));
            s.insert(at, piece.repeated(1 + int(below(below(4) ? 8 : 2048))));
            break;
        }
        }
    }

    std::mt19937_64 random_;
};

[[noreturn]] void fail(qint64 input, const char* what, const QByteArray& bytes) {
    QString shown;
    for (const char c : bytes)
        shown += (uchar(c) >= 0x20 && uchar(c) < 0x7F) || c == '\n'
                     ? QString(QChar(c))
                     : QStringLiteral("<%1>").arg(uchar(c), 0, 16);
    std::fprintf(stderr, "%s for input %lld:\n%s\n", what, static_cast<long long>(input),
                 qPrintable(shown));
    std::abort();
}

bool wellFormed(const QStringList& list) {
    if (list.size() > highlight::SyntaxDefinition::kMaxEntries)
        return false;
    for (const QString& entry : list)
        if (entry.contains(QLatin1Char('\n')) || entry != entry.toLower())
            return false;
    return true;
}

void BM_SyntaxFuzz(benchmark::State& state) {
    const QByteArrayList corpus = seeds();
    const QByteArray big = nearlyFull();
    Mutator mutator(quint64(environmentNumber("TARNWIX_SYNTAX_FUZZ_SEED", 20261219)));
    QByteArray previous = corpus.first();
    highlight::SyntaxDefinition syntax;
    qint64 inputs = 0;
    qint64 bytes = 0;
    qint64 fullLists = 0;
    for (auto _ : state) {
        // A quarter of the inputs build on the previous one, so mutations
        // stack; a few start from the nearly full list, which takes longest.
        const quint64 pick = mutator.below(64);
        const QByteArray& seed = pick == 0   ? big
                                 : pick < 48 ? corpus[int(mutator.below(quint64(corpus.size())))]
                                             : previous;
        const QByteArray input = mutator.mutate(seed, corpus);
        syntax.ResetSyntax();
        if (!syntax.readText(platform::decodeCodePage(input)))
            ++fullLists;
        for (const QStringList* list :
             {&syntax.Keywords, &syntax.Operators, &syntax.ScopeWords, &syntax.FuncSubs})
            if (!wellFormed(*list))
                fail(inputs, "a list past its limit or with an entry not read as one line", input);
        if (syntax.LineCommentStarts.size() > highlight::SyntaxDefinition::kMaxEntries)
            fail(inputs, "too many comment starters", input);
        const rtf::Document document = mutator.document();
        const QString rtf = rtf::write(document);
        highlight::RtfHighlighter highlighter(syntax, highlight::standardHighlightColours());
        const std::optional<QString> out = highlighter.Highlight(rtf);
        if (!out || rtf::read(*out).plainText() != rtf::read(rtf).plainText() ||
            out->count('\n') != rtf.count('\n'))
            fail(inputs, "the highlighter changed the document's text",
                 input + "\n" + rtf.toUtf8());
        previous = input;
        ++inputs;
        bytes += input.size();
    }
    state.counters["inputs"] = double(inputs);
    state.counters["full_lists"] = double(fullLists);
    state.SetBytesProcessed(bytes);
}

} // namespace

BENCHMARK(BM_SyntaxFuzz)->Iterations(inputCount())->Unit(benchmark::kMillisecond);
