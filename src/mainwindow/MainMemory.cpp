#include "mainwindow/MainMemory.h"

#include "documents/DocumentCommands.h"
#include "documents/DocumentNames.h"
#include "documents/frmDocument.h"
#include "mainwindow/Program.h"
#include "mainwindow/SessionKeeper.h"
#include "mainwindow/StatusMessage.h"
#include "platform/DialogFolders.h"
#include "platform/PathHelpers.h"
#include "workspace/WorkspaceCommands.h"

#include <QFileInfo>
#include <QMainWindow>

MainMemory::MainMemory(QMainWindow& window, Program& program, QVector<QAction*> fileSlots,
                       QAction* separator, QMenu& workspaces)
    : program(program),
      keeper(std::make_unique<SessionKeeper>(window, *program.documents, *program.workspace)),
      recentFiles(
          std::move(fileSlots), separator, workspaces,
          [&program](const QString& path) { program.documents->OpenDocument(path); },
          [&program](const QString& path) { program.workspace->OpenWorkspaceFile(path); }) {
    connect(program.documents.get(), &DocumentCommands::fileOpened, this,
            [this](const QString& path) { recentFiles.fileOpened(path); });
    connect(program.workspace.get(), &WorkspaceCommands::workspaceOpened, this,
            [this](const QString& path) { recentFiles.workspaceOpened(path); });
    platform::setWorkFolder([this] { return workFolder(); });
}

MainMemory::~MainMemory() {
    platform::setWorkFolder({});
}

QString MainMemory::workFolder() const {
    if (frmDocument* document = program.documents->activeDocument()) {
        const QString path = documents::captionPath(document->windowTitle());
        if (!documents::isUntitledCaption(path) && QFileInfo(path).isAbsolute())
            return QFileInfo(path).absolutePath();
    }
    if (program.workspace->WrkspcOpen())
        return QFileInfo(program.workspace->model().WrkspcPath()).absolutePath();
    return QString();
}

void MainMemory::read(SettingsBackend& backend) {
    SessionStore store(backend);
    const RecentLists lists = store.readRecent();
    recentFiles.setLists(lists);
    platform::setLastDialogFolder(lists.lastFolder);
    stored = store.readSession();
    taken = stored;
}

void MainMemory::restoreSession() {
    const QString gone = keeper->restore(stored);
    if (!gone.isEmpty())
        program.statusMessage->show(gone);
}

void MainMemory::takeSession() {
    taken = keeper->capture();
}

void MainMemory::write(SettingsBackend& backend) {
    SessionStore store(backend);
    RecentLists lists = recentFiles.lists();
    lists.lastFolder = platform::lastDialogFolder();
    store.writeRecent(lists);
    store.writeSession(taken);
}
