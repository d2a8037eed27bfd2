// Fuzzes the registry store's file reader with seeded, deterministic
// mutations of what the store writes and of regedit-style files made by hand:
// byte flips, inserted brackets, quotes, escapes, type prefixes, continuation
// lines and bytes that are not UTF-8, deletions, truncations and splices.
// Every input must read without failing or be refused, and a store that was
// read must survive writing and reading again: read(write(read(x))) ==
// read(x), and writing that is byte for byte what was written. A violation
// prints the input and aborts. CTest runs a few thousand inputs; by hand the
// default is a million, TARNWIX_REGISTRY_FUZZ_INPUTS sets any count and
// TARNWIX_REGISTRY_FUZZ_SEED another sequence.
#include "registry/RegFile.h"
#include "registry/cRegistry.h"
#include "support/BenchSupport.h"

#include <QFile>
#include <QTemporaryDir>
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

// What the store writes: the program's own associations and values of every
// type, made through the class so the seed is the real format.
QByteArray storeWritten() {
    QTemporaryDir dir;
    const QString path = dir.filePath("registry.reg");
    cRegistry r(path);
    r.CreateEXEAssociation("/opt/My Mods/tarnwix", "C.Source", "C Source", "C", "&Open", true);
    const struct {
        int type;
        QVariant value;
    } values[] = {{1, QString::fromUtf8("caf\xc3\xa9 \"q\" \\ %1")},
                  {1, QString("%HOME%/x")},
                  {1, QString("two\r\nlines\t")},
                  {3, QByteArray("\0\x01\xff", 3)},
                  {4, -2},
                  {5, 0x12345678}};
    int n = 0;
    r.setClassKey(cRegistry::HKEY_LOCAL_MACHINE);
    r.setSectionKey("Software\\Tarnwix\\Values");
    for (const auto& v : values) {
        r.setValueKey(QString("v%1").arg(n++));
        r.setValueType(v.type);
        r.setValue(v.value);
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QByteArray> seeds() {
    QList<QByteArray> list;
    list << storeWritten();
    list << QByteArray("\xEF\xBB\xBFREGEDIT4\n; by hand\n\n[hkey_classes_root\\.c]\n@ = \"x\"\n"
                       "\"Long\"=hex(7):61,00,\\\n  62,00,00\n\"n\"=dword:2A\n"
                       "[HKEY_CURRENT_CONFIG]\n\"\"=hex(0):\n[HKEY_USERS\\a\\b\\c]\n");
    list << QByteArray("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\C.Source\\shell]"
                       "\r\n\"caf\xe9\"=\"latin \xe9\"\r\n");
    list << QByteArray("REGEDIT4\r\n");
    return list;
}

class Mutator {
public:
    explicit Mutator(quint64 seed) : random_(seed) {}

    QByteArray mutate(const QByteArray& seed, const QList<QByteArray>& others) {
        QByteArray s = seed;
        const int count = 1 + int(below(8));
        for (int k = 0; k < count; ++k)
            mutateOnce(s, others);
        if (s.size() > kMaxInputSize)
            s.truncate(kMaxInputSize);
        return s;
    }

    quint64 below(quint64 n) { return n ? random_() % n : 0; }

private:
    void mutateOnce(QByteArray& s, const QList<QByteArray>& others) {
        static const char* const tokens[] = {"[",
                                             "]",
                                             "\\",
                                             "\"",
                                             "=",
                                             "@",
                                             ",",
                                             ";",
                                             " ",
                                             "\t",
                                             "\r\n",
                                             "\n",
                                             "\r",
                                             "\\\r\n  ",
                                             "hex:",
                                             "hex(2):",
                                             "hex(7):",
                                             "hex(5):",
                                             "hex(1):",
                                             "hex(ffff):",
                                             "dword:",
                                             "ff",
                                             "00",
                                             "0",
                                             "7",
                                             "g",
                                             "REGEDIT4",
                                             "\\\"",
                                             "\\\\",
                                             "\xc3\xa9",
                                             "\xff",
                                             "\xef\xbb\xbf",
                                             "-",
                                             "%PATH%",
                                             "[HKEY_CLASSES_ROOT\\",
                                             "[HKEY_LOCAL_MACHINE]",
                                             "HKEY_CURRENT_USER",
                                             "@=\"\"\r\n"};
        const qsizetype at = qsizetype(below(quint64(s.size()) + 1));
        switch (below(8)) {
        case 0: // flip a byte
            if (!s.isEmpty())
                s[qMin(at, s.size() - 1)] = char(below(256));
            break;
        case 1:
        case 2:
            s.insert(at, tokens[below(std::size(tokens))]);
            break;
        case 3: // digits
            s.insert(at, QByteArray::number(below(100000000)));
            break;
        case 4: // delete a stretch
            s.remove(at, qsizetype(below(64)));
            break;
        case 5:
            s.truncate(at);
            break;
        case 6: { // splice in part of another input
            const QByteArray& other = others[qsizetype(below(quint64(others.size())))];
            const qsizetype from = qsizetype(below(quint64(other.size()) + 1));
            s = s.left(at) + other.mid(from, qsizetype(below(4096)));
            break;
        }
        default: { // repeat a stretch
            const QByteArray piece = s.mid(at, qsizetype(below(32)));
            s.insert(at, piece.repeated(1 + int(below(8))));
            break;
        }
        }
    }

    std::mt19937_64 random_;
};

[[noreturn]] void fail(qint64 input, const char* what, const QByteArray& bytes) {
    QByteArray shown;
    for (const char c : bytes)
        shown += (uchar(c) >= 0x20 && uchar(c) < 0x7F) || c == '\n'
                     ? QByteArray(1, c)
                     : "<" + QByteArray::number(uchar(c), 16) + ">";
    std::fprintf(stderr, "input %lld: %s:\n%s\n", static_cast<long long>(input), what,
                 shown.constData());
    std::abort();
}

void BM_RegistryFileFuzz(benchmark::State& state) {
    const QList<QByteArray> corpus = seeds();
    Mutator mutator(quint64(environmentNumber("TARNWIX_REGISTRY_FUZZ_SEED", 20261218)));
    QByteArray previous = corpus.first();
    qint64 inputs = 0;
    qint64 accepted = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        // A quarter of the inputs build on the previous one, so mutations stack.
        const QByteArray& seed =
            mutator.below(4) ? corpus[qsizetype(mutator.below(quint64(corpus.size())))] : previous;
        const QByteArray input = mutator.mutate(seed, corpus);
        const registry::RegFileContent once = registry::parseRegFile(input);
        if (once.ok) {
            const QByteArray written = registry::writeRegFile(once.tree);
            const registry::RegFileContent twice = registry::parseRegFile(written);
            if (!twice.ok)
                fail(inputs, "what was written cannot be read", input);
            if (twice.tree != once.tree)
                fail(inputs, "read(write(read(x))) != read(x)", input);
            if (registry::writeRegFile(twice.tree) != written)
                fail(inputs, "writing again gives other bytes", input);
            ++accepted;
        } else if (once.error.isEmpty()) {
            fail(inputs, "a refused input without a reason", input);
        }
        previous = input;
        ++inputs;
        bytes += input.size();
    }
    state.counters["inputs"] = double(inputs);
    state.counters["accepted"] = double(accepted);
    state.SetBytesProcessed(bytes);
}

} // namespace

BENCHMARK(BM_RegistryFileFuzz)
    ->Iterations(environmentNumber("TARNWIX_REGISTRY_FUZZ_INPUTS",
                                   bench_support::smoke() ? 3000 : 1000000))
    ->Unit(benchmark::kMillisecond);
