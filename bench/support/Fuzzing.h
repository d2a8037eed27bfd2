#pragma once

// Deterministic mutation fuzzing of the readers of outside input. A fuzzer is
// a benchmark program with a seed corpus, tokens that mean something to its
// reader, and a check that answers what is wrong with an input (an empty text
// when nothing is). Inputs are mutations of the corpus, a quarter of them
// built on the previous input so that mutations stack. A failed check prints
// the input and aborts; an input that crashes, or still runs after
// kHangSeconds, is printed too.
//
// CTest runs a few thousand inputs; by hand the default is a million,
// TARNWIX_FUZZ_INPUTS sets any count and TARNWIX_FUZZ_SEED another sequence.

#include "checks/CheckFiles.h"
#include "checks/Choices.h"
#include "support/BenchSupport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <benchmark/benchmark.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace bench_support {

using fuzz::readFile;
using fuzz::readFiles;
using fuzz::scratchTemplate;
using fuzz::shown;
using fuzz::writeFile;

inline qint64 fuzzInputs() {
    return environmentNumber("TARNWIX_FUZZ_INPUTS", smoke() ? 3000 : 1000000);
}

// Byte flips, inserted tokens and numbers, deleted and repeated stretches,
// truncations and splices of other inputs: one to eight per input.
template <typename Text> class Mutator : public fuzz::Choices {
public:
    Mutator(quint64 seed, QList<Text> tokens, qsizetype maxSize = 64 << 10)
        : random_(seed), tokens_(std::move(tokens)), maxSize_(maxSize) {}

    Text mutate(const Text& seed, const QList<Text>& others) {
        Text s = seed;
        const int count = 1 + int(below(8));
        for (int k = 0; k < count; ++k)
            mutateOnce(s, others);
        if (s.size() > maxSize_)
            s.truncate(maxSize_);
        return s;
    }

    quint64 below(quint64 n) override { return n ? random_() % n : 0; }

private:
    // Mostly Latin-1 characters, now and then any UTF-16 unit.
    void flip(QString& s, qsizetype at) {
        s[at] = QChar(char16_t(below(8) ? below(256) : below(0x10000)));
    }
    void flip(QByteArray& s, qsizetype at) { s[at] = char(below(256)); }

    void mutateOnce(Text& s, const QList<Text>& others) {
        const qsizetype at = qsizetype(below(quint64(s.size()) + 1));
        switch (below(8)) {
        case 0:
            if (!s.isEmpty())
                flip(s, qMin(at, s.size() - 1));
            break;
        case 1:
        case 2:
            if (!tokens_.isEmpty())
                s.insert(at, pick(tokens_));
            break;
        case 3:
            s.insert(at, Text::number(below(1000000)));
            break;
        case 4:
            s.remove(at, qsizetype(below(64)));
            break;
        case 5:
            s.truncate(at);
            break;
        case 6: {
            const Text& other = pick(others);
            const qsizetype from = qsizetype(below(quint64(other.size()) + 1));
            s = s.left(at) + other.mid(from, qsizetype(below(4096)));
            break;
        }
        default: {
            const Text piece = s.mid(at, qsizetype(below(32)));
            s.insert(at, piece.repeated(1 + int(below(8))));
            break;
        }
        }
    }

    std::mt19937_64 random_;
    QList<Text> tokens_;
    qsizetype maxSize_;
};

namespace fuzz_detail {

constexpr unsigned kHangSeconds = 60;

// What the signal handler says about the input being checked: two texts,
// each the whole message, of which the handler reads the one published last.
// Everything is made before the input is checked, so that the handler only
// writes and raises, as a handler may.
struct CurrentInput {
    std::string texts[2];
    std::string hangTexts[2];
    std::atomic<int> published{-1};
    static_assert(std::atomic<int>::is_always_lock_free);
};

inline CurrentInput& currentInput() {
    static CurrentInput input;
    return input;
}

inline void publish(const std::string& title, const QByteArray& bytes) {
    CurrentInput& input = currentInput();
    const int next = input.published.load() == 0 ? 1 : 0;
    const std::string body = ":\n" + bytes.toStdString() + "\n";
    input.texts[next] = title + " crashed" + body;
    input.hangTexts[next] =
        title + " still runs after " + std::to_string(kHangSeconds) + " s" + body;
    input.published.store(next);
}

inline void onSignal(int signal) {
    const CurrentInput& input = currentInput();
    const int at = input.published.load();
    if (at >= 0) {
        const std::string& text = signal == SIGALRM ? input.hangTexts[at] : input.texts[at];
        [[maybe_unused]] const ssize_t written = ::write(2, text.data(), text.size());
    }
    ::signal(SIGABRT, SIG_DFL);
    ::signal(signal, SIG_DFL);
    ::raise(signal == SIGALRM ? SIGABRT : signal);
}

inline QByteArray bytesOf(const QString& text) {
    return text.toUtf8();
}
inline QByteArray bytesOf(const QByteArray& text) {
    return text;
}

} // namespace fuzz_detail

// Runs one input per benchmark iteration. check(input, mutator) answers the
// fault it found, or an empty text; the mutator lets it draw further choices.
// Inputs are cut at maxSize.
template <typename Text, typename Check>
void runFuzzer(benchmark::State& state, const QList<Text>& corpus, QList<Text> tokens, Check check,
               qsizetype maxSize = 64 << 10) {
    Mutator<Text> mutator(quint64(environmentNumber("TARNWIX_FUZZ_SEED", 20261218)),
                          std::move(tokens), maxSize);
    for (const int signal : {SIGALRM, SIGABRT, SIGSEGV, SIGBUS, SIGFPE})
        ::signal(signal, fuzz_detail::onSignal);
    Text previous = corpus.first();
    qint64 inputs = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        const Text& seed = mutator.below(4) ? mutator.pick(corpus) : previous;
        const Text input = mutator.mutate(seed, corpus);
        fuzz_detail::publish("input " + std::to_string(inputs), fuzz_detail::bytesOf(input));
        ::alarm(fuzz_detail::kHangSeconds);
        const QString fault = check(input, mutator);
        if (!fault.isEmpty()) {
            ::signal(SIGABRT, SIG_DFL);
            std::fprintf(stderr, "input %lld: %s\n%s\n", static_cast<long long>(inputs),
                         qPrintable(fault), qPrintable(shown(input)));
            std::abort();
        }
        previous = input;
        ++inputs;
        bytes += input.size();
    }
    ::alarm(0);
    for (const int signal : {SIGALRM, SIGABRT, SIGSEGV, SIGBUS, SIGFPE})
        ::signal(signal, SIG_DFL);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["inputs"] = double(inputs);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024;
    state.SetBytesProcessed(bytes);
}

} // namespace bench_support
