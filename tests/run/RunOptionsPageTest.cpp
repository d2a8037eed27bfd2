/*
 * Checks the Run options page by its widgets, found by object name, against a RunSettings object
 * and an installation laid out in a temporary folder. Values go from the settings into the fields
 * when a page is created and back when apply() accepts them. Fields left empty show their defaults
 * as placeholder text, worked out from the installed places, the workspace's path and other
 * fields. PageFixture holds all of these, and open() must come before field().
 */
#include "run/RunOptionsPage.h"
#include "RunTestFiles.h"
#include "platform/ScriptedDialogs.h"
#include "settings/RunSettings.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct PageFixture {
    QTemporaryDir dir;
    RunSettings settings;
    run::InstalledPlaces places;
    std::unique_ptr<run::RunOptionsPage> page;
    // The page is created without a parent, so the fixture owns it; declared after the page
    // object, it is deleted first.
    std::unique_ptr<QWidget> shown;

    PageFixture() {
        places.dataFolders = {dir.filePath("openarena")};
        places.userDataFolder = dir.filePath("data");
        run_test::writeArchive(dir.filePath("openarena/baseoa/pak0.pk3"),
                               {"maps/oa_dm1.bsp", "maps/oa_dm2.bsp"});
        // No workspace file is written at this path; its base name alone gives the default "my
        // mod". Both callbacks read the fixture when called.
        page = std::make_unique<run::RunOptionsPage>(
            settings, [this] { return dir.filePath("mods/my mod.tws"); },
            [this] { return places; });
    }
    // Calling it again makes a new page from the current settings and deletes the old one, so
    // widget pointers taken earlier no longer hold.
    void open() { shown.reset(page->createPage(nullptr)); }
    template <typename W> W* field(const char* name) {
        W* w = shown->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

} // namespace

TEST(RunOptionsPage, EmptyFieldsShowTheDefaultsTheRunWouldUse) {
    PageFixture f;
    f.open();
    // The default is a placeholder and not text, so an untouched field stays empty.
    EXPECT_EQ(f.field<QLineEdit>("txtEngine")->text(), QString());
    EXPECT_EQ(f.field<QLineEdit>("txtEngine")->placeholderText(), QString("ioq3ded"));
    EXPECT_EQ(f.field<QLineEdit>("txtBasePath")->placeholderText(), f.dir.filePath("openarena"));
    EXPECT_EQ(f.field<QComboBox>("cboBaseGame")->lineEdit()->placeholderText(), QString("baseoa"));
    EXPECT_EQ(f.field<QLineEdit>("txtModName")->placeholderText(), QString("my mod"));
    auto* map = f.field<QComboBox>("cboMap");
    // The two .bsp entries in baseoa/pak0.pk3 become the two items, and the first is the default
    // map.
    EXPECT_EQ(map->count(), 2) << "the maps of the base game's packages";
    EXPECT_EQ(map->lineEdit()->placeholderText(), QString("oa_dm1"));
    EXPECT_EQ(f.field<QLineEdit>("txtPackageFolder")->placeholderText(),
              f.dir.filePath("data/Tarnwix/engine/my mod"));
    EXPECT_EQ(f.field<QLineEdit>("txtPackageName")->placeholderText(), QString("zz-my mod.pk3"));
    EXPECT_TRUE(f.field<QRadioButton>("optLoose")->isChecked());
}

TEST(RunOptionsPage, ApplyTakesTheFieldsAndRefusesAModNameTheEngineWouldChange) {
    PageFixture f;
    f.open();
    f.field<QLineEdit>("txtModName")->setText(QString::fromUtf8("zoé"));
    // A valid change beside the bad name shows that apply() takes all fields or none.
    f.field<QComboBox>("cboMap")->setCurrentText("oa_dm2");
    EXPECT_FALSE(f.page->apply());
    auto* problem = f.field<QLabel>("lblRunProblem");
    EXPECT_TRUE(problem->text().contains("is not plain ASCII"));
    EXPECT_EQ(f.settings.map, QString()) << "nothing taken";

    f.field<QLineEdit>("txtModName")->setText("my mod 2");
    f.field<QRadioButton>("optPackage")->setChecked(true);
    f.field<QLineEdit>("txtExtraArguments")->setText("+set sv_hostname test");
    EXPECT_TRUE(f.page->apply());
    EXPECT_EQ(f.settings.modName, QString("my mod 2"));
    // This choice was made before the refusal; the field kept it, so the second apply() takes it.
    EXPECT_EQ(f.settings.map, QString("oa_dm2"));
    EXPECT_TRUE(f.settings.usePackage);
    EXPECT_EQ(f.settings.extraArguments, QString("+set sv_hostname test"));

    // A fresh page proves that the values come back from the settings and not from the old
    // widgets.
    f.open();
    EXPECT_EQ(f.field<QLineEdit>("txtModName")->text(), QString("my mod 2"));
    EXPECT_TRUE(f.field<QRadioButton>("optPackage")->isChecked());
    EXPECT_EQ(f.field<QComboBox>("cboMap")->currentText(), QString("oa_dm2"));
}

// Browse beside a folder field starts where the field points (its greyed
// default while empty), fills it, and the defaults that follow from it
// change; Cancel leaves the field.
TEST(RunOptionsPage, BrowseFillsAFolderFieldAndTheMapsFollowTheBasePath) {
    test_support::ScopedScriptedDialogs dialogs;
    PageFixture f;
    run_test::writeArchive(f.dir.filePath("other data/baseoa/pak0.pk3"), {"maps/am_thq.bsp"});
    f.open();
    auto* base = f.field<QLineEdit>("txtBasePath");
    // The answer is queued before the click, because the dialog is asked for while the click is
    // handled.
    dialogs->answerFolder(f.dir.filePath("other data"));
    QTest::mouseClick(f.field<QPushButton>("cmdBasePathBrowse"), Qt::LeftButton);
    ASSERT_EQ(dialogs->calls.size(), 1);
    EXPECT_EQ(dialogs->calls[0].kind, platform::ScriptedDialogs::Kind::Folder);
    // The field is still empty, so the dialog starts in its default folder.
    EXPECT_EQ(dialogs->calls[0].file.initialDir, f.dir.filePath("openarena"));
    EXPECT_EQ(base->text(), f.dir.filePath("other data"));
    // The map list is read anew: oa_dm1 gives way to the map in the other base folder's package.
    EXPECT_EQ(f.field<QComboBox>("cboMap")->itemText(0), QString("am_thq"));

    // An empty folder name is how the scripted dialog plays Cancel.
    dialogs->answerFolder(QString());
    QTest::mouseClick(f.field<QPushButton>("cmdBasePathBrowse"), Qt::LeftButton);
    EXPECT_EQ(dialogs->calls[1].file.initialDir, f.dir.filePath("other data"));
    EXPECT_EQ(base->text(), f.dir.filePath("other data")) << "Cancel keeps the field";

    dialogs->answerFolder(f.dir.filePath("q3 home"));
    QTest::mouseClick(f.field<QPushButton>("cmdHomePathBrowse"), Qt::LeftButton);
    // With a home path set, the default moves from the user data folder to the mod's folder under
    // that path.
    EXPECT_EQ(f.field<QLineEdit>("txtPackageFolder")->placeholderText(),
              f.dir.filePath("q3 home/my mod"));
    dialogs->answerFolder(f.dir.filePath("out"));
    QTest::mouseClick(f.field<QPushButton>("cmdPackageFolderBrowse"), Qt::LeftButton);
    EXPECT_EQ(f.field<QLineEdit>("txtPackageFolder")->text(), f.dir.filePath("out"));
}
