#pragma once

#include "checks/Choices.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace fuzz {

// The redirector's batch reader and its command-line splits: each input is
// read from a file as rd reads a batch; its lines must read back the same
// when written with CR LF. Every line's arguments must come back when quoted
// and split again, the statement split (takeArgument) must agree with the
// program-call split, and two lines joined by " > " into rd's own arguments
// must split back into the batch and output paths.
class BatchReaderCheck {
public:
    using Input = QByteArray;
    BatchReaderCheck();
    static QList<QByteArray> seeds();
    static QList<QByteArray> tokens();
    QString operator()(const QByteArray& bytes, Choices& choices);

    qint64 lineCount = 0;

private:
    QTemporaryDir dir;
    QString file;
};

} // namespace fuzz
