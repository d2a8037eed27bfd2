#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

class QComboBox;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace workspace {
class FolderListing;
class WorkspaceHost;
} // namespace workspace

// The "File Browser" page: the volumes in Drive1, the chosen volume's folder
// tree in Dir1 and the chosen folder's files in File1.
class FileBrowser : public QObject {
    Q_OBJECT
public:
    FileBrowser(workspace::WorkspaceHost& host, QComboBox& drives, QTreeWidget& folders,
                QListWidget& files, QObject* parent = nullptr);
    ~FileBrowser() override;

    // Lists the volumes and shows the file system root.
    void setUp();

    void Drive1_Change();
    void Dir1_Change();
    void File1_DblClick();

    // Shows a folder: its volume in Drive1, the tree opened down to it in
    // Dir1, its files in File1. False when it cannot be reached.
    bool setDir1Path(const QString& folder);
    // The folder shown in Dir1 and in File1.
    QString Dir1Path() const;
    const QString& File1Path() const { return fileListPath; }
    // A large folder's files are still being read into File1.
    bool listingFiles() const { return listing != nullptr; }

private:
    bool showVolume(const QString& root);
    void selectFolder(QTreeWidgetItem* item);
    void showFiles(const QString& folder);
    // Reads on for about the given time; the list fills once all is read.
    void listMoreFiles(int milliseconds);
    void listSubfolders(QTreeWidgetItem* item);

    workspace::WorkspaceHost& host;
    QComboBox& Drive1;
    QTreeWidget& Dir1;
    QListWidget& File1;
    QString fileListPath;
    std::unique_ptr<workspace::FolderListing> listing;
    QTimer listingSlices;
};
