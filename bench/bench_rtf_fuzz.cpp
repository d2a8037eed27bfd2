// Fuzzes the RTF reader with seeded, deterministic mutations of writer output,
// highlighter-style RTF and the golden files: byte flips, inserted braces,
// backslashes, digits and control words, deletions, truncations and splices.
// Every input must read without failing, and what it reads must survive
// writing and reading again: read(write(read(x))) == read(x). A violation
// prints the input and aborts. CTest runs a few thousand inputs; by hand the
// default is a million, TARNWIX_RTF_FUZZ_INPUTS sets any count and
// TARNWIX_RTF_FUZZ_SEED another sequence.
#include "support/BenchSupport.h"
#include "support/ColouredCDocument.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

constexpr qsizetype kMaxInputSize = 64 << 10;

qint64 environmentNumber(const char* name, qint64 fallback) {
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok && value > 0 ? value : fallback;
}

qint64 inputCount() {
    return environmentNumber("TARNWIX_RTF_FUZZ_INPUTS", bench_support::smoke() ? 3000 : 1000000);
}

rtf::Run run(const QString& text, qint64 colour, qint64 back = -1) {
    rtf::Run r{text, {}};
    r.format.colour = colour;
    r.format.backColour = back;
    return r;
}

QStringList seeds() {
    QStringList list;
    list << rtf::write(bench_support::colouredCDocument(1500));
    rtf::Document characters;
    characters.fontName = "Odd;Font {\\}";
    characters.runs = {run(QString::fromUtf8("caf\u00e9 \u20ac\t\\{}\n"), 0xFF),
                       run(QString::fromUtf8("\u4e2d\u6587 \U0001F600\n\n"), -1, 0x8000),
                       run(QString(QChar(0)) + QChar(0xD800) + "\r1", 0)};
    list << rtf::write(characters) << rtf::write(rtf::Document());
    // What the highlighter makes of the writer's RTF: its own table, whose
    // first entry is a colour, and colour words in front of every piece.
    list << QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 "
        "Courier New;}}\r\n{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green0"
        "\\blue255;\\red0\\green128\\blue0;\\red0\\green0\\blue0;\\red0\\green0\\blue0;"
        "\\red0\\green0"
        "\\blue0;\\red0\\green0\\blue0;}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20\r\n"
        "\\cf3 \\cf5 \\cf1 int\\cf5  \\cf5 x\\cf6 ;\\cf5 \\par\r\n\\cf3 \\cf5 a\\\\\\cf1 b\\{\\cf3 "
        "c\\'e9\\cf5 \\u20320?\\tab \\highlight2 d\\highlight0\\cf5 \\par\r\n"
        "{\\*\\generator x;}{\\stylesheet{\\s0 n;}}{\\pict\\bin3 }}}\\cf2 e\\line\\par\r\n}");
    const QDir golden(QStringLiteral(TARNWIX_SOURCE_DIR "/tests/rtf/golden"));
    for (const QString& name : golden.entryList({"*.rtf"}, QDir::Files, QDir::Name)) {
        QFile file(golden.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            list << QString::fromLatin1(file.readAll());
    }
    return list;
}

class Mutator {
public:
    explicit Mutator(quint64 seed) : random_(seed) {}

    QString mutate(const QString& seed, const QStringList& others) {
        QString s = seed;
        const int count = 1 + int(below(8));
        for (int k = 0; k < count; ++k)
            mutateOnce(s, others);
        if (s.size() > kMaxInputSize)
            s.truncate(kMaxInputSize);
        return s;
    }

    quint64 below(quint64 n) { return n ? random_() % n : 0; }

private:
    void mutateOnce(QString& s, const QStringList& others) {
        static const char* const tokens[] = {
            "{",          "}",         "\\",          "\\'",    "\\*",    "\\u",
            "\\uc",       "\\cf",      "\\highlight", "\\par",  "\\line", "\\bin",
            "\\colortbl", "\\fonttbl", "\\red",       "\\f",    ";",      " ",
            "\r\n",       "-",         "?",           "0",      "7",      "99999999999999999999",
            "{\\*",       "\\'e9",     "\\u-10179?",  "\\plain"};
        const qsizetype at = qsizetype(below(quint64(s.size()) + 1));
        switch (below(8)) {
        case 0: // flip a character
            if (!s.isEmpty())
                s[qMin(at, s.size() - 1)] = QChar(char16_t(below(8) ? below(256) : below(0x10000)));
            break;
        case 1:
        case 2:
            s.insert(at, QLatin1String(tokens[below(std::size(tokens))]));
            break;
        case 3: // digits
            s.insert(at, QString::number(below(1000000)));
            break;
        case 4: // delete a stretch
            s.remove(at, qsizetype(below(64)));
            break;
        case 5:
            s.truncate(at);
            break;
        case 6: { // splice in part of another input
            const QString& other = others[int(below(quint64(others.size())))];
            const qsizetype from = qsizetype(below(quint64(other.size()) + 1));
            s = s.left(at) + other.mid(from, qsizetype(below(4096)));
            break;
        }
        default: { // repeat a stretch
            const QString piece = s.mid(at, qsizetype(below(32)));
            s.insert(at, piece.repeated(1 + int(below(8))));
            break;
        }
        }
    }

    std::mt19937_64 random_;
};

bool sameContent(const rtf::Document& a, const rtf::Document& b) {
    if (a.runs.size() != b.runs.size())
        return false;
    for (int i = 0; i < a.runs.size(); ++i)
        if (a.runs[i].text != b.runs[i].text || a.runs[i].format != b.runs[i].format)
            return false;
    return true;
}

[[noreturn]] void fail(qint64 input, const QString& rtf) {
    QString shown;
    for (const QChar c : rtf)
        shown += (c.unicode() >= 0x20 && c.unicode() < 0x7F) || c == '\n'
                     ? QString(c)
                     : QStringLiteral("<%1>").arg(c.unicode(), 0, 16);
    std::fprintf(stderr, "read(write(read(x))) != read(x) for input %lld:\n%s\n",
                 static_cast<long long>(input), qPrintable(shown));
    std::abort();
}

void BM_RtfFuzz(benchmark::State& state) {
    const QStringList corpus = seeds();
    Mutator mutator(quint64(environmentNumber("TARNWIX_RTF_FUZZ_SEED", 20261218)));
    QString previous = corpus.first();
    qint64 inputs = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        // A quarter of the inputs build on the previous one, so mutations stack.
        const QString& seed =
            mutator.below(4) ? corpus[int(mutator.below(quint64(corpus.size())))] : previous;
        const QString input = mutator.mutate(seed, corpus);
        const rtf::Document once = rtf::read(input);
        const rtf::Document twice = rtf::read(rtf::write(once));
        if (!sameContent(once, twice) || once.plainText() != twice.plainText())
            fail(inputs, input);
        previous = input;
        ++inputs;
        bytes += input.size();
    }
    state.counters["inputs"] = double(inputs);
    state.SetBytesProcessed(bytes);
}

} // namespace

BENCHMARK(BM_RtfFuzz)->Iterations(inputCount())->Unit(benchmark::kMillisecond);
