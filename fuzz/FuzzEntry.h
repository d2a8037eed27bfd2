#pragma once

// A coverage-guided fuzzer over one check of checks/. libFuzzer hands every
// input to LLVMFuzzerTestOneInput; a fault prints its reason with the input
// and aborts, so that libFuzzer keeps the input as a crash. Before fuzzing,
// TARNWIX_FUZZ_SEEDS=FOLDER writes the check's seeds into FOLDER and
// TARNWIX_FUZZ_DICT=FILE its tokens as a libFuzzer dictionary; the program
// then ends. Built without libFuzzer, the same entry runs under a small
// driver over the seeds or the files it is given (StandaloneMain.cpp).

#include "checks/Choices.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzz {

void writeSeedsAndDictionary(const QList<QByteArray>& seeds, const QList<QByteArray>& tokens);
[[noreturn]] void reportFault(const QString& fault, const QByteArray& input);

inline QByteArray bytesOf(const QByteArray& text) {
    return text;
}
inline QByteArray bytesOf(const QString& text) {
    return text.toUtf8();
}
template <typename Input> Input inputOf(const QByteArray& bytes);
template <> inline QByteArray inputOf<QByteArray>(const QByteArray& bytes) {
    return bytes;
}
template <> inline QString inputOf<QString>(const QByteArray& bytes) {
    return QString::fromUtf8(bytes);
}

template <typename Text> QList<QByteArray> bytesOfAll(const QList<Text>& texts) {
    QList<QByteArray> list;
    for (const Text& text : texts)
        list << bytesOf(text);
    return list;
}

template <typename Check> Check& theCheck() {
    static Check check;
    return check;
}

template <typename Check> void prepare() {
    writeSeedsAndDictionary(bytesOfAll(Check::seeds()), bytesOfAll(Check::tokens()));
    theCheck<Check>();
}

template <typename Check> int testOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    SeededChoices choices(bytes);
    const QString fault = theCheck<Check>()(inputOf<typename Check::Input>(bytes), choices);
    if (!fault.isEmpty())
        reportFault(fault, bytes);
    return 0;
}

// The check's seeds, for the driver that runs without libFuzzer.
QList<QByteArray> entrySeeds();

} // namespace fuzz

#define TARNWIX_FUZZ_ENTRY(Check)                                                                  \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                           \
        fuzz::prepare<Check>();                                                                    \
        return 0;                                                                                  \
    }                                                                                              \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {                      \
        return fuzz::testOneInput<Check>(data, size);                                              \
    }                                                                                              \
    QList<QByteArray> fuzz::entrySeeds() {                                                         \
        return bytesOfAll(Check::seeds());                                                         \
    }
