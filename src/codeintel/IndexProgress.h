#pragma once

#include "codeintel/LanguageClient.h"

#include <QHash>
#include <QString>

namespace codeintel {

// What the server is busy with, from its progress reports, as the status
// line says it: "Indexing 120 of 219 files".
class IndexProgress {
public:
    void take(const Progress& progress);
    void clear() { works.clear(); }

    // The background index is being built or brought up to date.
    bool indexing() const;
    // Empty when the server is idle.
    QString text() const;

private:
    struct Work {
        QString title;
        QString message;
        int percentage = -1;
    };
    QHash<QString, Work> works;
    QStringList order; // of the tokens, oldest first
};

} // namespace codeintel
