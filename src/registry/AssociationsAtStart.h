#pragma once

#include "registry/DesktopFolders.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

class cRegistry;

namespace registry {

// The associations made at every start, without the window's thread waiting
// for another copy of the program that is changing the registry store: the
// store's lock is tried, and while another process holds it, tried again
// every kRetryMs until kGiveUpMs have passed. Everything is done under the
// lock, so that the three classes and the desktop entry of one start name
// the same program when several copies start at once. Nothing of it stops
// the start: what fails goes to standard error.
class AssociationsAtStart : public QObject {
    Q_OBJECT
public:
    static constexpr int kRetryMs = 50;
    static constexpr int kGiveUpMs = 5000;

    AssociationsAtStart(QString programPath, QString programFolder, QString storePath,
                        DesktopFolders folders, QObject* parent = nullptr);
    // For the running program, the user's store and the user's desktop.
    static AssociationsAtStart* forThisProgram(QObject* parent);

    // Makes the associations now if the store is free, else later.
    void start();
    bool isDone() const { return done; }
    // How often the store's lock has been tried so far.
    int attempts() const { return tries; }

signals:
    void finished(const QStringList& failures);

private:
    void attempt();
    QStringList makeAssociations(cRegistry& store, bool locked);

    QString programPath;
    QString programFolder;
    QString storePath;
    DesktopFolders folders;
    QElapsedTimer clock;
    bool done = false;
    int tries = 0;
};

} // namespace registry
