#pragma once

#include "checks/Choices.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace fuzz {

// The syntax definition reader: each input is read from a file as the
// program reads it, into a definition whose lists keep their limit and whose
// entries are lower-case single lines; and the highlighter with that
// definition must leave the text of a random document full of RTF's own
// signs and colour changes as it was.
class SyntaxFileCheck {
public:
    using Input = QByteArray;
    // Room for a nearly full list and what the mutations add to it.
    static constexpr qsizetype kMaxInputSize = 256 << 10;

    SyntaxFileCheck();
    static QList<QByteArray> seeds();
    static QList<QByteArray> tokens();
    QString operator()(const QByteArray& input, Choices& choices);

    qint64 fullLists = 0;

private:
    QTemporaryDir dir;
    QString file;
};

} // namespace fuzz
