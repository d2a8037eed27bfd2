// Fuzzes the keyword files as the editor reads them: mutations of the
// shipped lists and small ones with asterisks doubled and missing, line
// breaks, and letters whose case pairs lie outside ASCII. Each input is read
// from a file the way the editor reads it, and the prepared KeywordList must
// answer every lookup of a word without an asterisk exactly as a search for
// "*word*" in the list text would, letter case ignored, with the spelling of
// the first hit, and never list a word with one. The words
// looked up are pieces of the list itself, in other letter cases, and the
// case twins of its letters (micro sign and mu, long s, Kelvin sign, dotted
// capital I, final sigma). Counts and seeds as in support/Fuzzing.h.
#include "editor/KeywordList.h"
#include "platform/TextFile.h"
#include "support/Fuzzing.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using Mutator = bench_support::Mutator<QByteArray>;

QList<QByteArray> seeds() {
    const QDir data(QStringLiteral(TARNWIX_SOURCE_DIR "/data"));
    return {
        bench_support::readFile(data.filePath(QStringLiteral("C_Black.txt"))),
        bench_support::readFile(data.filePath(QStringLiteral("tarnwix.stx"))),
        "*int*char*void*",
        "*Int*INT*int*",
        "[keywords]\r\nint\r\n;*qboolean*qtrue*qfalse*\r\n*vec3_t*",
        "**a***b*",
        "*caf\xe9*CAF\xc9*\xb5s*Stra\xdf"
        "e*\x8a\x9a*\xff\x9f*kIi*",
    };
}

const QList<QByteArray> kTokens = {
    "*",
    "**",
    "int",
    "INT",
    "Int",
    "\r\n",
    "\n",
    " ",
    "\t",
    "_",
    "\xe9",
    "\xc9",
    "\xb5",
    "\xdf",
    "\x8a",
    "\x9a",
    "\xff",
    "\x9f",
    "\x8c",
    "\x9c",
    "s",
    "S",
    "k",
    "K",
    "i",
    "I",
    "[",
    ";",
    "\xc3",
    "\xa9",
    // UTF-8 micro sign, capital mu, Deseret capital and small long I.
    "\xc2\xb5",
    "\xce\x9c",
    "\xf0\x90\x90\x80",
    "\xf0\x90\x90\xa8",
};

// Letters that fold to the same letter as another one, or lower to one that
// does not fold back: where a lower-casing comparison and a case-folding one
// part ways.
const std::pair<char16_t, char16_t> kTwins[] = {
    {u'\u00b5', u'\u039c'}, {u'\u00b5', u'\u03bc'}, {u's', u'\u017f'},
    {u'k', u'\u212a'},      {u'i', u'\u0130'},      {u'I', u'\u0131'},
    {u'\u00df', u'\u1e9e'}, {u'\u03c3', u'\u03c2'}, {u'\u00e9', u'\u00c9'},
};

// What a search of the list text gives for a word of no asterisk of its own;
// a word with one is never listed.
QString searched(const QString& list, const QString& word) {
    if (word.contains(QLatin1Char('*')))
        return QString();
    const qsizetype at =
        list.indexOf(QLatin1Char('*') + word + QLatin1Char('*'), 0, Qt::CaseInsensitive);
    return at < 0 ? QString() : list.mid(at + 1, word.size());
}

QString twinned(QString word, Mutator& random) {
    for (QChar& c : word)
        for (const auto& [a, b] : kTwins)
            if (c == QChar(a) && random.below(2))
                c = QChar(b);
    return word;
}

// A piece of the list between two of its asterisks (often neighbours), or
// any stretch of it, in some letter case.
QString wordFrom(const QString& list, Mutator& random) {
    QString word;
    const qsizetype open = list.indexOf(QLatin1Char('*'), qsizetype(random.below(list.size() + 1)));
    if (open >= 0 && random.below(4)) {
        qsizetype close = list.indexOf(QLatin1Char('*'), open + 1);
        while (close >= 0 && random.below(4) == 0)
            close = list.indexOf(QLatin1Char('*'), close + 1);
        word = list.mid(open + 1, close < 0 ? -1 : close - open - 1);
    } else {
        word = list.mid(qsizetype(random.below(list.size() + 1)), qsizetype(random.below(12)));
    }
    switch (random.below(5)) {
    case 0:
        return word.toUpper();
    case 1:
        return word.toLower();
    case 2:
        return word.toCaseFolded();
    case 3:
        return twinned(word, random);
    default:
        return word;
    }
}

void BM_KeywordFuzz(benchmark::State& state) {
    QTemporaryDir dir(bench_support::scratchTemplate());
    const QString file = dir.filePath(QStringLiteral("C_Black.txt"));
    qint64 lookups = 0;
    qint64 hits = 0;
    bench_support::runFuzzer(
        state, seeds(), kTokens, [&](const QByteArray& bytes, Mutator& random) {
            if (!bench_support::writeFile(file, bytes))
                return QStringLiteral("cannot write the keyword file");
            QString list;
            if (!platform::readSystemTextFile(file, &list))
                return QStringLiteral("cannot read the keyword file");
            const editor::KeywordList keywords(list);
            for (int k = 0; k < 16; ++k) {
                const QString word = wordFrom(list, random);
                if (word.isEmpty())
                    continue;
                const QString expected = searched(list, word);
                const QString answer = keywords.spelling(word);
                ++lookups;
                hits += answer.isNull() ? 0 : 1;
                if (answer != expected || answer.isNull() != expected.isNull())
                    return QStringLiteral("\"%1\" is spelt \"%2\", the text search says \"%3\"")
                        .arg(bench_support::shown(word), bench_support::shown(answer),
                             bench_support::shown(expected));
            }
            return QString();
        });
    state.counters["lookups"] = double(lookups);
    state.counters["hits"] = double(hits);
}

} // namespace

BENCHMARK(BM_KeywordFuzz)->Iterations(bench_support::fuzzInputs())->Unit(benchmark::kMillisecond);
