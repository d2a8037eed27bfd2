#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <random>

namespace fuzz {

// Where a check draws the further choices it makes about an input (words to
// look up, a document to colour): the deterministic fuzzers' mutator, or a
// generator seeded by the input itself, so that one input always meets the
// same choices.
class Choices {
public:
    virtual ~Choices() = default;
    // A number below n; 0 when n is 0.
    virtual quint64 below(quint64 n) = 0;

    template <typename T> const T& pick(const QList<T>& list) {
        return list[qsizetype(below(quint64(list.size())))];
    }
};

class SeededChoices : public Choices {
public:
    explicit SeededChoices(const QByteArray& input) {
        std::seed_seq seed(input.begin(), input.end());
        random.seed(seed);
    }
    quint64 below(quint64 n) override { return n ? random() % n : 0; }

private:
    std::mt19937_64 random;
};

} // namespace fuzz
