#pragma once

#include "platform/FileLock.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace modbuild {

// Keeps two programs from building with the same batch or error file at
// once: one lock per file, in the user's runtime folder, held while the
// build runs and gone with its program.
class BuildLock {
public:
    // Takes the locks of all the files, or none; false, naming the first
    // file another build holds, when any is held.
    bool take(const QStringList& files, QString* heldFile);
    void release();

    // The lock file that stands for a file; lockFolder defaults to the
    // runtime folder.
    static QString lockFileOf(const QString& file, const QString& lockFolder = QString());

private:
    std::vector<std::unique_ptr<platform::FileLock>> locks;
};

} // namespace modbuild
