#pragma once

#include "registry/RegistryTree.h"

#include <QString>
#include <functional>
#include <memory>

namespace registry {

// The per-user store file. Reading sees the file as the last complete write
// left it; a change locks the file against other processes, reads it, applies
// the change and, when anything changed, writes it whole through a temporary
// file. A file that is not a store is renamed aside, never overwritten.
class RegistryStore {
public:
    explicit RegistryStore(QString path);
    RegistryStore(RegistryStore&&) noexcept;
    ~RegistryStore();
    // "Tarnwix/registry.reg" under the user's XDG data folder.
    static QString userStorePath();
    const QString& path() const { return filePath; }

    struct Snapshot {
        bool readable = true; // false: the file is there but could not be read
        QString error;
        RegistryTree tree;
    };
    Snapshot read() const;

    // False, with the reason, when the store could not be read or written;
    // then nothing of the change is kept.
    bool modify(const std::function<void(RegistryTree&)>& change, QString* error);

    // Several changes as one: from beginBatch to endBatch the file stays
    // locked and the changes stay in memory, where reads see them; endBatch
    // writes them at once. beginBatch answers false when the store cannot be
    // locked and read; changes then go to the file one by one.
    bool beginBatch(QString* error);
    bool endBatch(QString* error);
    // beginBatch without waiting for the lock: Busy, and nothing begun,
    // while another process changes the store.
    enum class BatchStart { Begun, Busy, Failed };
    BatchStart tryBeginBatch(QString* error);

    // How long a change waits for another process's change to end.
    static constexpr int kLockTimeoutMs = 5000;

private:
    enum class Load { Ok, Unreadable, Corrupt };
    struct Batch;
    Load load(RegistryTree* tree, QString* error) const;
    bool setAside(const QString& reason, QString* error) const;
    // Takes the lock, waiting up to waitMs, and reads the store, setting a
    // corrupt file aside.
    BatchStart lockAndLoad(Batch* held, int waitMs, QString* error) const;
    bool write(const RegistryTree& tree, QString* error) const;

    QString filePath;
    std::unique_ptr<Batch> batch;
};

} // namespace registry
