/*
 * Does the association work of a program start once the store's lock is won, retrying from a timer
 * so that the event loop keeps running meanwhile. start leads to attempt, which either schedules
 * itself again and returns, or prints the failures, sets done and emits finished. That can happen
 * inside start itself, so receivers must be connected before the call.
 */
#include "registry/AssociationsAtStart.h"

#include "platform/ProgramFolder.h"
#include "registry/FileAssociations.h"
#include "registry/RegistryError.h"
#include "registry/RegistryStore.h"
#include "registry/cRegistry.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

namespace registry {

AssociationsAtStart::AssociationsAtStart(QString programPath, QString programFolder,
                                         QString storePath, DesktopFolders folders, QObject* parent)
    : QObject(parent), programPath(std::move(programPath)), programFolder(std::move(programFolder)),
      storePath(std::move(storePath)), folders(std::move(folders)) {}

AssociationsAtStart* AssociationsAtStart::forThisProgram(QObject* parent) {
    return new AssociationsAtStart(QCoreApplication::applicationFilePath(),
                                   platform::programFolder(), RegistryStore::userStorePath(),
                                   DesktopFolders::fromEnvironment(), parent);
}

void AssociationsAtStart::start() {
    // Started once and not per try, so the 5000 ms cover all tries together: at 50 ms apart, about
    // 100.
    clock.start();
    attempt();
}

void AssociationsAtStart::attempt() {
    ++tries;
    cRegistry store(storePath);
    QString error;
    QStringList failures;
    switch (store.Store().tryBeginBatch(&error)) {
    case RegistryStore::BatchStart::Busy:
        if (clock.elapsed() < kGiveUpMs) {
            // Returning drops this try's store object; the next try makes its own.
            QTimer::singleShot(kRetryMs, this, &AssociationsAtStart::attempt);
            return;
        }
        failures << QStringLiteral("%1; no associations were made at this start").arg(error);
        break;
    case RegistryStore::BatchStart::Failed:
        // One write at a time then, each raising its own failure.
        failures << makeAssociations(store, false);
        break;
    case RegistryStore::BatchStart::Begun:
        failures << makeAssociations(store, true);
        break;
    }
    for (const QString& failure : failures)
        std::fprintf(stderr, "Tarnwix: file associations: %s\n", qPrintable(failure));
    // Set before the signal, so a receiver that asks isDone() gets true.
    done = true;
    emit finished(failures);
}

// A registry error is caught and turned into text, so the steps after it still run and the batch
// is still ended. endBatch is called just when this start holds the lock, and its own failure
// joins the list.
QStringList AssociationsAtStart::makeAssociations(cRegistry& store, bool locked) {
    QStringList failures;
    try {
        registerClasses(store, programPath);
    } catch (const RegistryError& error) {
        failures << error.Description() + (error.Reason().isEmpty()
                                               ? QString()
                                               : QStringLiteral(" (%1)").arg(error.Reason()));
    }
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    failures << registerDesktopAssociations(programPath, programFolder, folders);
#endif
    QString error;
    if (locked && !store.Store().endBatch(&error))
        failures << error;
    return failures;
}

} // namespace registry
