#pragma once

#include "checks/Choices.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace fuzz {

// The registry store's file reader: every input must read or be refused with
// a reason, and a store that was read must survive writing and reading
// again: read(write(read(x))) == read(x), and writing that is byte for byte
// what was written. Seeds are what the store writes and regedit-style files
// made by hand.
class RegistryFileCheck {
public:
    using Input = QByteArray;
    static QList<QByteArray> seeds();
    static QList<QByteArray> tokens();
    QString operator()(const QByteArray& input, Choices& choices);

    qint64 accepted = 0; // inputs that read, and so reached the round trip
};

} // namespace fuzz
