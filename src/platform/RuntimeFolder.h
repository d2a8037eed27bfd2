#pragma once

#include <QString>

namespace platform {

// The user's runtime folder, where the instance lock and the channel live:
// XDG_RUNTIME_DIR, else a private folder of this user in the temporary folder.
// When a fresh folder had to be made, the reason goes to standard error once.
QString runtimeFolder();

struct RuntimeFolderChoice {
    QString folder; // empty when no private folder could be had
    QString warning;
};

// The choice itself. Without a runtime folder it takes the folder named in
// recordFile when that is private, else "tarnwix-<uid>" in tempFolder when
// that is private (made here if missing), else a fresh private one, which it
// names in recordFile so that later starts find the same folder. The record
// is locked while choosing, so starts at the same moment agree.
RuntimeFolderChoice chooseRuntimeFolder(const QString& xdgRuntimeDir, const QString& tempFolder,
                                        const QString& recordFile);

// True when path is a folder (not a symbolic link to one) owned by this user
// with mode 0700; otherwise why says what is wrong with it.
bool isPrivateFolder(const QString& path, QString* why = nullptr);

} // namespace platform
