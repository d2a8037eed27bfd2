#include "workspace/FileBrowser.h"

#include "platform/Dialogs.h"
#include "platform/ProcessStart.h"
#include "platform/Version.h"
#include "workspace/FileBrowserRules.h"
#include "workspace/FolderListing.h"
#include "workspace/WorkspaceHost.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

constexpr int kFolderPathRole = Qt::UserRole;
// A folder that takes longer to read is read on between events.
constexpr int kListingSliceMs = 15;

QTreeWidgetItem* folderItem(const QString& text, const QString& path) {
    auto* item = new QTreeWidgetItem(QStringList(text));
    item->setData(0, kFolderPathRole, path);
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

void showMessage(QWidget& parent, const QString& text, platform::MsgIcon icon) {
    platform::dialogs().messageBox(&parent, text, platform::MsgButtons::OK, icon, version::title());
}

} // namespace

FileBrowser::FileBrowser(workspace::WorkspaceHost& host, QComboBox& drives, QTreeWidget& folders,
                         QListWidget& files, QObject* parent)
    : QObject(parent), host(host), Drive1(drives), Dir1(folders), File1(files) {
    connect(&Drive1, &QComboBox::currentIndexChanged, this, &FileBrowser::Drive1_Change);
    connect(&Dir1, &QTreeWidget::currentItemChanged, this, &FileBrowser::Dir1_Change);
    connect(&Dir1, &QTreeWidget::itemExpanded, this, &FileBrowser::listSubfolders);
    connect(&File1, &QListWidget::itemDoubleClicked, this, &FileBrowser::File1_DblClick);
    // Every name is one line of the same height: the list need not measure
    // a hundred thousand of them before it first paints.
    File1.setUniformItemSizes(true);
    listingSlices.setInterval(0);
    connect(&listingSlices, &QTimer::timeout, this, [this] { listMoreFiles(kListingSliceMs); });
}

FileBrowser::~FileBrowser() = default;

void FileBrowser::setUp() {
    QComboBox* drives = &Drive1;
    {
        const QSignalBlocker quiet(drives);
        drives->clear();
        for (const QString& root : workspace::volumeRoots())
            drives->addItem(root, root);
        drives->setCurrentIndex(0);
    }
    showVolume(drives->currentData().toString());
}

void FileBrowser::Drive1_Change() {
    QComboBox* drives = &Drive1;
    if (drives->currentIndex() < 0 || showVolume(drives->currentData().toString()))
        return;
    showMessage(host.dialogParent(), workspace::unreadableVolumeMessage(drives->currentText()),
                platform::MsgIcon::None);
    // Back to the root, unless it is the root that cannot be read.
    if (drives->currentIndex() != 0)
        drives->setCurrentIndex(0);
}

bool FileBrowser::showVolume(const QString& root) {
    if (!workspace::canListFolder(root))
        return false;
    QTreeWidget* folders = &Dir1;
    QTreeWidgetItem* top = folderItem(root, root);
    {
        const QSignalBlocker quiet(folders);
        folders->clear();
        folders->addTopLevelItem(top);
    }
    selectFolder(top);
    return true;
}

void FileBrowser::selectFolder(QTreeWidgetItem* item) {
    {
        const QSignalBlocker quiet(Dir1);
        Dir1.setCurrentItem(item);
    }
    item->setExpanded(true);
    Dir1_Change();
}

bool FileBrowser::setDir1Path(const QString& folder) {
    const QString target = QDir::cleanPath(QDir(folder).absolutePath());
    if (!workspace::canListFolder(target))
        return false;
    // The volume holding the folder is the one with the longest root above it.
    QComboBox* drives = &Drive1;
    int volume = 0;
    for (int i = 0; i < drives->count(); ++i) {
        const QString root = drives->itemData(i).toString();
        const bool holds =
            target.startsWith(root) &&
            (root.endsWith('/') || target.size() == root.size() || target[root.size()] == '/');
        if (holds && root.size() > drives->itemData(volume).toString().size())
            volume = i;
    }
    const QString root = drives->itemData(volume).toString();
    {
        const QSignalBlocker quiet(drives);
        drives->setCurrentIndex(volume);
    }
    if (!showVolume(root))
        return false;
    QTreeWidgetItem* item = Dir1.topLevelItem(0);
    const QStringList names = target.mid(root.size()).split('/', Qt::SkipEmptyParts);
    for (const QString& name : names) {
        listSubfolders(item);
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < item->childCount() && !next; ++i)
            if (item->child(i)->text(0) == name)
                next = item->child(i);
        if (!next)
            return false;
        item->setExpanded(true);
        item = next;
    }
    selectFolder(item);
    return true;
}

// Lists the folder's subfolders when it opens, again at every opening, so
// folders made since (a vm folder after a build) show; folders already
// listed keep their items and what is open below them.
void FileBrowser::listSubfolders(QTreeWidgetItem* item) {
    const QString path = item->data(0, kFolderPathRole).toString();
    const QStringList names =
        QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (int i = item->childCount() - 1; i >= 0; --i)
        if (!names.contains(item->child(i)->text(0)))
            delete item->takeChild(i);
    for (int i = 0; i < names.size(); ++i)
        if (i >= item->childCount() || item->child(i)->text(0) != names[i])
            item->insertChild(i, folderItem(names[i], workspace::browserFilePath(path, names[i])));
    item->setChildIndicatorPolicy(names.isEmpty() ? QTreeWidgetItem::DontShowIndicator
                                                  : QTreeWidgetItem::ShowIndicator);
}

QString FileBrowser::Dir1Path() const {
    const QTreeWidgetItem* item = Dir1.currentItem();
    return item ? item->data(0, kFolderPathRole).toString() : QString();
}

void FileBrowser::Dir1_Change() {
    showFiles(Dir1Path());
}

void FileBrowser::showFiles(const QString& folder) {
    fileListPath = folder;
    listingSlices.stop();
    listing.reset();
    File1.clear();
    if (folder.isEmpty())
        return;
    listing = std::make_unique<workspace::FolderListing>(folder);
    if (const QString problem = listing->problem(); !problem.isEmpty()) {
        // Said in the list itself: an empty list would look like an empty
        // folder. The line is no file and cannot be opened.
        auto* line = new QListWidgetItem(QStringLiteral("(This folder cannot be read: ") + problem +
                                         QStringLiteral(")"));
        line->setFlags(Qt::NoItemFlags);
        File1.addItem(line);
        listing.reset();
        return;
    }
    listMoreFiles(kListingSliceMs);
}

void FileBrowser::listMoreFiles(int milliseconds) {
    if (!listing)
        return;
    if (!listing->readFor(milliseconds)) {
        listingSlices.start();
        return;
    }
    listingSlices.stop();
    File1.addItems(listing->sortedNames());
    listing.reset();
}

void FileBrowser::File1_DblClick() {
    const QListWidgetItem* item = File1.currentItem();
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return;
    const QString file = workspace::browserFilePath(fileListPath, item->text());
    if (!workspace::isProgramFile(file)) {
        host.openLater(file);
        return;
    }
    const platform::StartResult result = platform::startDetached(file, {}, fileListPath);
    if (!result.started)
        showMessage(host.dialogParent(),
                    QStringLiteral("Cannot start ") + file + QStringLiteral(": ") + result.error,
                    platform::MsgIcon::Exclamation);
}
