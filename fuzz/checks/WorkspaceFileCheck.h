#pragma once

#include "checks/Choices.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace fuzz {

// The workspace file reader: every input is loaded from a file into the
// model, which must be open and consistent (each tree key once, each file
// under its group, the lists in tree order) or closed and empty. What loaded
// is then written the way the program writes it, one Add File at a time, and
// loading that file must give back the same lists and tree. The entries the
// text reader finds must also survive being written and read as text.
class WorkspaceFileCheck {
public:
    using Input = QByteArray;
    WorkspaceFileCheck();
    static QList<QByteArray> seeds();
    static QList<QByteArray> tokens();
    QString operator()(const QByteArray& bytes, Choices& choices);

    qint64 opened = 0;

private:
    QTemporaryDir dir;
    QString input;
    QString rewritten;
};

} // namespace fuzz
