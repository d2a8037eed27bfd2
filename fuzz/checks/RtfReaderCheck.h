#pragma once

#include "checks/Choices.h"

#include <QList>
#include <QString>

namespace fuzz {

// The RTF reader: every input must read without failing, and what it reads
// must survive writing and reading again: read(write(read(x))) == read(x).
// Seeds are writer output, highlighter-style RTF and the golden files.
class RtfReaderCheck {
public:
    using Input = QString;
    static QList<QString> seeds();
    static QList<QString> tokens();
    // The fault found, or an empty text.
    QString operator()(const QString& input, Choices& choices);
};

} // namespace fuzz
