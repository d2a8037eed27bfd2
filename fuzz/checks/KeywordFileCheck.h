#pragma once

#include "checks/Choices.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace fuzz {

// The keyword files as the editor reads them: each input is read from a file
// the way the editor reads it, and the prepared KeywordList must answer
// every lookup of a word without an asterisk exactly as a search for
// "*word*" in the list text would, letter case ignored, with the spelling of
// the first hit, and never list a word with one. The words looked up are
// pieces of the list itself, in other letter cases, and the case twins of
// its letters (micro sign and mu, long s, Kelvin sign, dotted capital I,
// final sigma).
class KeywordFileCheck {
public:
    using Input = QByteArray;
    KeywordFileCheck();
    static QList<QByteArray> seeds();
    static QList<QByteArray> tokens();
    QString operator()(const QByteArray& bytes, Choices& random);

    qint64 lookups = 0;
    qint64 hits = 0;

private:
    QTemporaryDir dir;
    QString file;
};

} // namespace fuzz
