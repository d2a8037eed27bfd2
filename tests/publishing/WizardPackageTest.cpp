// The wizard's first page, which asks for the mod compressed, writes the
// package itself, through the real main window.
#include "platform/ScriptedDialogs.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void write(const QString& path, const QByteArray& bytes, const QDateTime& when) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

QWidget* openPage(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(name))
            return w;
    return nullptr;
}

} // namespace

TEST(WizardPackage, ThePackageButtonWritesThePackageAndNamesIt) {
    QTemporaryDir dir;
    QByteArray tws;
    for (int i = 1; i <= 3; ++i) {
        const QString source = dir.filePath(QString("mod/game/g_%1.c").arg(i));
        write(source, "int x;\n", QDateTime::currentDateTime().addSecs(-60));
        tws += "GAME=" + source.toUtf8() + "\r\n";
    }
    write(dir.filePath("mod/game/vm/qagame.qvm"), "module", QDateTime::currentDateTime());
    write(dir.filePath("mod/mymod.tws"), tws, QDateTime::currentDateTime());
    {
        QSettings store(QSettings::IniFormat, QSettings::UserScope, "Tarnwix", "Tarnwix");
        store.setValue("Settings/PackageFolder", dir.filePath("out"));
    }
    test_support::ScopedScriptedDialogs dialogs;
    {
        test_support::LoadedMainWindow main;
        test_support::clickMenu(*main, "mnuBuildUpload");
        QWidget* first = openPage("frmMP1");
        ASSERT_NE(first, nullptr);
        auto* button = first->findChild<QPushButton*>("cmdPackage");
        ASSERT_NE(button, nullptr);
        auto* said = first->findChild<QLabel*>("lblPackage");
        ASSERT_NE(said, nullptr);

        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(said->text(), QString("No package was written."));
        ASSERT_EQ(dialogs->messages().size(), 1);
        EXPECT_EQ(dialogs->messages().first().text, QString("You need to have a Workspace Loaded"));

        dialogs->answerOpen({dir.filePath("mod/mymod.tws")});
        test_support::clickMenu(*main, "mnuFileOW");
        QTest::mouseClick(button, Qt::LeftButton);
        const QString package = dir.filePath("out/zz-mymod.pk3");
        EXPECT_EQ(said->text(), "Package written: " + package + " (1 file)");
        EXPECT_TRUE(QFile::exists(package));

        QTest::mouseClick(first->findChild<QPushButton*>("cmdNext"), Qt::LeftButton);
        QWidget* second = openPage("frmMP2");
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->findChild<QPushButton*>("cmdPackage"), nullptr) << "the first page's";
        second->close();
        ASSERT_TRUE(main.close());
    }
    QSettings(QSettings::IniFormat, QSettings::UserScope, "Tarnwix", "Tarnwix").clear();
}
