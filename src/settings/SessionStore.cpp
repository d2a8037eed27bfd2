#include "settings/SessionStore.h"

#include "platform/FileIdentity.h"

namespace {
const QString kRecentFile = QStringLiteral("RecentFile");
const QString kRecentWorkspace = QStringLiteral("RecentWorkspace");
const QString kLastFolder = QStringLiteral("LastFolder");
const QString kSessionWorkspace = QStringLiteral("SessionWorkspace");
const QString kSessionDocument = QStringLiteral("SessionDocument");
const QString kSessionLine = QStringLiteral("SessionLine");
const QString kSessionActive = QStringLiteral("SessionActive");
const QString kMainMaximized = QStringLiteral("MainMaximized");
const QString kDocumentsMaximized = QStringLiteral("DocumentsMaximized");
// Far more documents than anyone keeps open; a hand-edited count stops here.
const int kMostDocuments = 500;
} // namespace

QStringList withRecent(const QStringList& list, const QString& path, int limit) {
    QStringList result{path};
    for (const QString& known : list)
        if (result.size() < limit && known != path && !platform::sameFile(known, path))
            result << known;
    return result;
}

QStringList SessionStore::readList(const QString& prefix, int limit) {
    QStringList list;
    QString value;
    for (int i = 1; i <= limit && backend.read(prefix + QString::number(i), &value); ++i)
        if (!value.isEmpty())
            list << value;
    return list;
}

void SessionStore::writeList(const QString& prefix, const QStringList& list, int limit) {
    for (int i = 1; i <= limit; ++i)
        backend.write(prefix + QString::number(i), i <= list.size() ? list[i - 1] : QString());
}

RecentLists SessionStore::readRecent() {
    RecentLists recent;
    recent.files = readList(kRecentFile, kRecentFiles);
    recent.workspaces = readList(kRecentWorkspace, kRecentWorkspaces);
    backend.read(kLastFolder, &recent.lastFolder);
    return recent;
}

void SessionStore::writeRecent(const RecentLists& recent) {
    writeList(kRecentFile, recent.files, kRecentFiles);
    writeList(kRecentWorkspace, recent.workspaces, kRecentWorkspaces);
    backend.write(kLastFolder, recent.lastFolder);
}

Session SessionStore::readSession() {
    Session session;
    QString value;
    if (backend.read(kSessionWorkspace, &value))
        session.workspace = value;
    int active = 0;
    for (int i = 1; i <= kMostDocuments; ++i) {
        QString path;
        if (!backend.read(kSessionDocument + QString::number(i), &path) || path.isEmpty())
            break;
        SessionDocument document{path, 1};
        if (backend.read(kSessionLine + QString::number(i), &value))
            document.line = qMax(1, int(SettingsStore::toNumber(value, 1)));
        session.documents << document;
    }
    if (backend.read(kSessionActive, &value))
        active = int(SettingsStore::toNumber(value, 0));
    session.active = active >= 1 && active <= session.documents.size() ? active - 1 : -1;
    if (backend.read(kMainMaximized, &value))
        session.mainMaximized = SettingsStore::toBoolean(value, false);
    if (backend.read(kDocumentsMaximized, &value))
        session.documentsMaximized = SettingsStore::toBoolean(value, false);
    return session;
}

void SessionStore::writeSession(const Session& session) {
    backend.write(kSessionWorkspace, session.workspace);
    // One past the last ends the list, so a shorter session leaves no old
    // entries behind it.
    for (int i = 1; i <= session.documents.size() + 1 && i <= kMostDocuments; ++i) {
        const bool held = i <= session.documents.size();
        backend.write(kSessionDocument + QString::number(i),
                      held ? session.documents[i - 1].path : QString());
        backend.write(kSessionLine + QString::number(i),
                      held ? QString::number(session.documents[i - 1].line) : QString());
    }
    backend.write(kSessionActive, QString::number(session.active + 1));
    backend.write(kMainMaximized, SettingsStore::fromBoolean(session.mainMaximized));
    backend.write(kDocumentsMaximized, SettingsStore::fromBoolean(session.documentsMaximized));
}
