#include "workspace/WorkspaceWindowTest.h"

#include "workspace/FileBrowser.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QStandardPaths>

using platform::MsgButtons;
using platform::MsgIcon;

namespace {

class FileBrowserTest : public WorkspaceWindowTest {
protected:
    void SetUp() override {
        WorkspaceWindowTest::SetUp();
        main->findChild<QTabBar*>()->setCurrentIndex(2);
    }
    FileBrowser& browser() { return main->fileBrowser(); }
    void doubleClickFile(const QString& name) {
        const QList<QListWidgetItem*> items =
            test_support::File1(*main)->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        QListWidget* list = test_support::File1(*main);
        const QPoint at = list->visualItemRect(items[0]).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    void makeFile(const QString& name, const QByteArray& bytes, bool executable = false) {
        const QString file = dir.filePath(name);
        writeBytes(file, bytes);
        if (executable)
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

} // namespace

TEST_F(FileBrowserTest, StartsAtTheFileSystemRoot) {
    QComboBox* drives = test_support::Drive1(*main);
    ASSERT_GE(drives->count(), 1);
    EXPECT_EQ(drives->currentIndex(), 0);
    EXPECT_EQ(drives->itemText(0), QDir::rootPath());
    ASSERT_EQ(test_support::Dir1(*main)->topLevelItemCount(), 1);
    EXPECT_EQ(test_support::Dir1(*main)->topLevelItem(0)->text(0), QDir::rootPath());
    EXPECT_EQ(browser().Dir1Path(), QDir::rootPath());
    EXPECT_EQ(browser().File1Path(), QDir::rootPath());
    // The root's folders are listed under it.
    QStringList folders;
    for (int i = 0; i < test_support::Dir1(*main)->topLevelItem(0)->childCount(); ++i)
        folders << test_support::Dir1(*main)->topLevelItem(0)->child(i)->text(0);
    EXPECT_EQ(folders, QDir::root().entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                              QDir::Name | QDir::IgnoreCase));
}

TEST_F(FileBrowserTest, FolderShowsEveryFileAndOpensThemInDocuments) {
    makeFile("g_main.c", "int x;\n");
    makeFile(".hidden", "x");
    makeFile("TOOL.EXE", "MZ");
    makeFile("build.sh", "#!/bin/sh\n", true);
    QDir(dir.path()).mkdir("sub");
    ASSERT_TRUE(browser().setDir1Path(dir.path()));
    EXPECT_EQ(test_support::Dir1(*main)->currentItem()->text(0), QFileInfo(dir.path()).fileName());
    QStringList names;
    for (int i = 0; i < test_support::File1(*main)->count(); ++i)
        names << test_support::File1(*main)->item(i)->text();
    EXPECT_EQ(names, QStringList({".hidden", "build.sh", "g_main.c", "TOOL.EXE"}));

    for (const char* name : {"g_main.c", "TOOL.EXE", "build.sh"}) {
        main->PendingOpenPath.clear();
        doubleClickFile(name);
        EXPECT_EQ(main->PendingOpenPath, dir.filePath(name)) << name;
    }
    EXPECT_TRUE(dialogs->messages().isEmpty());

    // Opening a folder of the tree lists its files.
    makeFile("sub/inner.h", "");
    QTreeWidgetItem* sub = test_support::Dir1(*main)->currentItem()->child(0);
    ASSERT_NE(sub, nullptr);
    test_support::Dir1(*main)->setCurrentItem(sub);
    EXPECT_EQ(browser().File1Path(), dir.filePath("sub"));
    ASSERT_EQ(test_support::File1(*main)->count(), 1);
    EXPECT_EQ(test_support::File1(*main)->item(0)->text(), QString("inner.h"));
}

TEST_F(FileBrowserTest, ProgramsStartAndFailuresAreNamed) {
    QFile::copy(QStandardPaths::findExecutable("true"), dir.filePath("runme"));
    makeFile("tool.exe", "MZ not a program here");
    ASSERT_TRUE(browser().setDir1Path(dir.path()));

    doubleClickFile("runme");
    EXPECT_TRUE(main->PendingOpenPath.isEmpty());
    EXPECT_TRUE(dialogs->messages().isEmpty());

    doubleClickFile("tool.exe");
    EXPECT_TRUE(main->PendingOpenPath.isEmpty());
    const QList<platform::ScriptedDialogs::Call> messages = dialogs->messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.startsWith("Cannot start " + dir.filePath("tool.exe") + ": "))
        << messages[0].text.toStdString();
    EXPECT_GT(messages[0].text.size(),
              QString("Cannot start " + dir.filePath("tool.exe") + ": ").size());
    EXPECT_EQ(messages[0].buttons, MsgButtons::OK);
}

TEST_F(FileBrowserTest, UnreadableVolumeFallsBackToTheRoot) {
    QComboBox* drives = test_support::Drive1(*main);
    drives->addItem("/media/no-disc", QString(dir.filePath("no-disc")));
    ASSERT_TRUE(browser().setDir1Path(dir.path()));
    drives->setCurrentIndex(drives->count() - 1);
    const QList<platform::ScriptedDialogs::Call> messages = dialogs->messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QString("No Disk was found on drive /media/no-disc"));
    EXPECT_EQ(messages[0].buttons, MsgButtons::OK);
    EXPECT_EQ(messages[0].icon, MsgIcon::None);
    EXPECT_EQ(drives->currentIndex(), 0);
    EXPECT_EQ(browser().Dir1Path(), QDir::rootPath());
    EXPECT_EQ(browser().File1Path(), QDir::rootPath());
}

TEST_F(FileBrowserTest, AFolderOpenedAgainShowsFoldersMadeSince) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("cgame"));
    ASSERT_TRUE(browser().setDir1Path(dir.path()));
    QTreeWidgetItem* folder = test_support::Dir1(*main)->currentItem();
    auto children = [&] {
        QStringList names;
        for (int i = 0; i < folder->childCount(); ++i)
            names << folder->child(i)->text(0);
        return names;
    };
    ASSERT_EQ(children(), QStringList{"cgame"});

    folder->setExpanded(false);
    ASSERT_TRUE(QDir(dir.path()).mkdir("vm"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("Assets"));
    ASSERT_TRUE(QDir(dir.path()).rmdir("cgame"));
    folder->setExpanded(true);
    EXPECT_EQ(children(), (QStringList{"Assets", "vm"}));
}

// A folder that cannot be read (gone since the tree showed it, or closed to
// this user) says so in the list, and the line opens nothing.
TEST_F(FileBrowserTest, AFolderThatCannotBeReadSaysSoInTheList) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("gone"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("closed"));
    makeFile("closed/g_main.c", "int x;\n");
    QFile::setPermissions(dir.filePath("closed"), QFileDevice::Permissions());
    const bool closedShows = !QDir(dir.filePath("closed")).isReadable();
    ASSERT_TRUE(browser().setDir1Path(dir.path()));
    ASSERT_TRUE(QDir(dir.path()).rmdir("gone"));
    QTreeWidgetItem* top = test_support::Dir1(*main)->currentItem();
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{"gone", "It is not there"}, {"closed", "Permission denied"}};
    for (const auto& c : cases) {
        if (QString(c.name) == "closed" && !closedShows)
            continue; // root reads every folder
        QTreeWidgetItem* folder = nullptr;
        for (int i = 0; i < top->childCount(); ++i)
            if (top->child(i)->text(0) == c.name)
                folder = top->child(i);
        ASSERT_NE(folder, nullptr) << c.name;
        test_support::Dir1(*main)->setCurrentItem(folder);
        ASSERT_EQ(test_support::File1(*main)->count(), 1) << c.name;
        EXPECT_EQ(test_support::File1(*main)->item(0)->text(),
                  QString("(This folder cannot be read: ") + c.reason + ")");
        main->PendingOpenPath.clear();
        const QPoint at = test_support::File1(*main)
                              ->visualItemRect(test_support::File1(*main)->item(0))
                              .center();
        QTest::mouseDClick(test_support::File1(*main)->viewport(), Qt::LeftButton, {}, at);
        EXPECT_TRUE(main->PendingOpenPath.isEmpty()) << c.name;
    }
    QFile::setPermissions(dir.filePath("closed"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
