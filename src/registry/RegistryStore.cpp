/*
 * Keeps a registry tree in one file that several processes may use. A change takes the lock file,
 * loads the tree, alters a copy and writes it back only if it differs. A batch stretches that
 * cycle over many calls: modify and read then work on the tree in memory, and endBatch writes it.
 * A file that is not in the store's format is renamed and an empty tree takes its place, while one
 * that cannot be read is left alone and stops the change.
 */
#include "registry/RegistryStore.h"

#include "platform/FileLock.h"
#include "platform/RegularFile.h"
#include "registry/RegFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace registry {

// stored stays as it was loaded and tree takes the changes; comparing the two at the end decides
// whether anything is written. The lock lives exactly as long as they do.
struct RegistryStore::Batch {
    platform::FileLock lock;
    RegistryTree stored;
    RegistryTree tree;
};

RegistryStore::RegistryStore(QString path) : filePath(std::move(path)) {}
// The move constructor and destructor are defaulted here, below Batch, because destroying the
// batch pointer needs the complete type.
RegistryStore::RegistryStore(RegistryStore&&) noexcept = default;
RegistryStore::~RegistryStore() = default;

QString RegistryStore::userStorePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Tarnwix/registry.reg");
}

// Separates a file whose content is wrong (Corrupt, may be set aside) from one that could not be
// read (Unreadable, must stay, since its content may be good). The tree is empty unless a file was
// parsed.
RegistryStore::Load RegistryStore::load(RegistryTree* tree, QString* error) const {
    *tree = RegistryTree();
    // A FIFO or a device in its place is no registry file either, and is not
    // opened: reading it could wait for ever.
    if (const QString kind = platform::fileKindProblem(filePath);
        !kind.isEmpty() && !QFileInfo(filePath).isDir()) {
        *error = kind;
        return Load::Corrupt;
    }
    QByteArray bytes;
    QString reason;
    bool missing = false;
    if (!platform::readRegularFile(filePath, &bytes, &reason, &missing)) {
        // No file yet is an empty store, not a failure.
        if (missing)
            return Load::Ok;
        *error = QStringLiteral("Cannot read %1: %2").arg(filePath, reason);
        return Load::Unreadable;
    }
    RegFileContent content = parseRegFile(bytes);
    if (!content.ok) {
        *error = content.error;
        return Load::Corrupt;
    }
    *tree = std::move(content.tree);
    return Load::Ok;
}

// Takes the first free name: with .corrupt and .corrupt-2 present, the file becomes .corrupt-3, so
// earlier copies survive.
bool RegistryStore::setAside(const QString& reason, QString* error) const {
    QString target = filePath + QStringLiteral(".corrupt");
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = filePath + QStringLiteral(".corrupt-%1").arg(n);
    if (!QFile::rename(filePath, target)) {
        *error = QStringLiteral("%1 is not a registry file (%2) and cannot be renamed")
                     .arg(filePath, reason);
        return false;
    }
    qWarning("Tarnwix: %s is not a registry file (%s); it was kept as %s and a new one begun.",
             qPrintable(filePath), qPrintable(reason), qPrintable(target));
    return true;
}

RegistryStore::Snapshot RegistryStore::read() const {
    Snapshot snapshot;
    // During a batch the caller sees its own changes, though they are not on disk yet.
    if (batch) {
        snapshot.tree = batch->tree;
        return snapshot;
    }
    switch (load(&snapshot.tree, &snapshot.error)) {
    case Load::Ok:
        break;
    case Load::Unreadable:
        snapshot.readable = false;
        break;
    case Load::Corrupt: {
        // Set aside under the lock, so that a process writing a good file at
        // this moment keeps it.
        platform::FileLock lock;
        QString ignored;
        if (lock.acquire(filePath + QStringLiteral(".lock"), kLockTimeoutMs) &&
            load(&snapshot.tree, &snapshot.error) == Load::Corrupt)
            setAside(snapshot.error, &ignored);
        // The caller gets an empty tree even when the lock or the renaming failed; the reason
        // stays in the snapshot's error.
        snapshot.tree = RegistryTree();
        break;
    }
    }
    return snapshot;
}

RegistryStore::BatchStart RegistryStore::lockAndLoad(Batch* held, int waitMs,
                                                     QString* error) const {
    QString reason;
    if (!QDir().mkpath(QFileInfo(filePath).absolutePath())) {
        *error = QStringLiteral("Cannot make the folder of %1").arg(filePath);
        return BatchStart::Failed;
    }
    const QString lockPath = filePath + QStringLiteral(".lock");
    // Only the single try made for a waitMs of 0 can answer Busy; a wait that ends without the
    // lock counts as Failed.
    const platform::FileLock::Attempt attempt =
        waitMs > 0
            ? (held->lock.acquire(lockPath, waitMs, &reason) ? platform::FileLock::Attempt::Locked
                                                             : platform::FileLock::Attempt::Failed)
            : held->lock.tryAcquire(lockPath, &reason);
    if (attempt != platform::FileLock::Attempt::Locked) {
        *error = QStringLiteral("Cannot lock %1: %2").arg(filePath, reason);
        return attempt == platform::FileLock::Attempt::Busy ? BatchStart::Busy : BatchStart::Failed;
    }
    switch (load(&held->stored, &reason)) {
    case Load::Ok:
        break;
    case Load::Unreadable:
        *error = reason;
        return BatchStart::Failed;
    case Load::Corrupt:
        // If the bad file cannot be moved away the start fails, because a later write would
        // replace it.
        if (!setAside(reason, error))
            return BatchStart::Failed;
        break;
    }
    // After a file was set aside both trees are empty, as load cleared stored first.
    held->tree = held->stored;
    return BatchStart::Begun;
}

// Callers hold the lock here. The old file stays whole until commit replaces it.
bool RegistryStore::write(const RegistryTree& tree, QString* error) const {
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(writeRegFile(tree)) < 0 || !file.commit()) {
        *error = QStringLiteral("Cannot write %1: %2").arg(filePath, file.errorString());
        return false;
    }
    return true;
}

// Within a batch, true means only that the change was made in memory; a write error shows up in
// endBatch.
bool RegistryStore::modify(const std::function<void(RegistryTree&)>& change, QString* error) {
    if (batch) {
        change(batch->tree);
        return true;
    }
    Batch single;
    if (lockAndLoad(&single, kLockTimeoutMs, error) != BatchStart::Begun)
        return false;
    change(single.tree);
    return single.tree == single.stored || write(single.tree, error);
}

bool RegistryStore::beginBatch(QString* error) {
    // Held locally until the start succeeds, so a failed one leaves no half-begun batch behind.
    auto held = std::make_unique<Batch>();
    if (batch || lockAndLoad(held.get(), kLockTimeoutMs, error) != BatchStart::Begun)
        return false;
    batch = std::move(held);
    return true;
}

RegistryStore::BatchStart RegistryStore::tryBeginBatch(QString* error) {
    if (batch)
        return BatchStart::Failed;
    auto held = std::make_unique<Batch>();
    const BatchStart start = lockAndLoad(held.get(), 0, error);
    if (start == BatchStart::Begun)
        batch = std::move(held);
    return start;
}

bool RegistryStore::endBatch(QString* error) {
    if (!batch)
        return true;
    // Moving the batch out ends it even when the write fails, and its changes are then dropped.
    // The lock is held until the write is done, as held is destroyed after the result is computed.
    const std::unique_ptr<Batch> held = std::move(batch);
    return held->tree == held->stored || write(held->tree, error);
}

} // namespace registry
