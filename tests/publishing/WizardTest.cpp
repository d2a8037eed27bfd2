// The Mod Publishing Wizard through its real windows, opened from the menu.
#include "platform/ScriptedDialogs.h"
#include "publishing/WizardPages.h"
#include "settings/SettingsStore.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using test_support::clickMenu;
using test_support::LoadedMainWindow;
using test_support::waitUntil;

namespace {

QList<QWidget*> openPages() {
    QList<QWidget*> pages;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName().startsWith("frmMP"))
            pages << w;
    return pages;
}

// The one page that is open; a failure when there are more or none.
QWidget* page() {
    const QList<QWidget*> pages = openPages();
    EXPECT_EQ(pages.size(), 1);
    return pages.size() == 1 ? pages.first() : nullptr;
}

QString pageName() {
    QWidget* p = page();
    return p ? p->objectName() : QString("none");
}

void click(const char* button) {
    QWidget* p = page();
    ASSERT_NE(p, nullptr);
    auto* b = p->findChild<QPushButton*>(button);
    ASSERT_NE(b, nullptr) << button << " on " << qPrintable(p->objectName());
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
}

QLineEdit* pathBox() {
    QWidget* p = page();
    return p ? p->findChild<QLineEdit*>() : nullptr;
}

void typePath(const QString& text) {
    QLineEdit* box = pathBox();
    ASSERT_NE(box, nullptr);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// A program that records how many arguments it got beside itself.
QString writeProgram(const QTemporaryDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\necho $# > \"$0.ran\"\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

class Wizard : public testing::Test {
protected:
    void SetUp() override { clickMenu(*main, "mnuBuildUpload"); }
    void TearDown() override {
        for (QWidget* p : openPages())
            p->close();
    }
    Settings& settings() { return main->settings(); }

    test_support::ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
};

} // namespace

TEST_F(Wizard, WalksAllFivePagesWithTheirTextsAndButtons) {
    const struct {
        const char* form;
        const char* title;
        const char* pathBox;
        const char* pathLabel;
        QStringList buttons;
    } pages[] = {
        {"frmMP1",
         nullptr,
         nullptr,
         nullptr,
         {"cmdNext &Next >", "cmdCancel &Cancel", "cmdPackage &Package Mod"}},
        {"frmMP2",
         "Step 1 - Finding a Host",
         "txtWeb",
         "&Web Browser",
         {"cmdBrowse B&rowse...", "cmdExec E&xecute", "cmdBack < &Back", "cmdNext &Next >",
          "cmdCancel &Cancel"}},
        {"frmMP3",
         "Step 2 - Upload your mod",
         "txtFTP",
         "&FTP Client",
         {"cmdBrowse B&rowse...", "cmdExec E&xecute", "cmdBack < &Back", "cmdNext &Next >",
          "cmdCancel &Cancel"}},
        {"frmMP4",
         "Step 3 - Publicize your mod",
         "txtEma",
         "&Email Client",
         {"cmdBrowse B&rowse...", "cmdExec E&xecute", "cmdBack < &Back", "cmdNext &Next >",
          "cmdCancel &Cancel"}},
        {"frmMP5",
         "Congratulations!!!",
         nullptr,
         nullptr,
         {"cmdBack < &Back", "cmdCancel &Finish"}},
    };
    QImage picture;
    for (const auto& expected : pages) {
        QWidget* p = page();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->objectName(), QString(expected.form));
        EXPECT_TRUE(p->isWindow());
        EXPECT_EQ(p->windowTitle(), QString("Mod Publishing Wizard"));
        const QLabel* label1 = p->findChild<QLabel*>("Label1");
        const QLabel* label2 = p->findChild<QLabel*>("Label2");
        ASSERT_NE(label1, nullptr);
        if (expected.title) {
            EXPECT_EQ(label1->text(), QString(expected.title));
            ASSERT_NE(label2, nullptr);
            EXPECT_FALSE(label2->text().isEmpty());
        } else {
            EXPECT_EQ(label2, nullptr);
        }
        const QLineEdit* box = p->findChild<QLineEdit*>();
        EXPECT_EQ(box ? box->objectName() : QString(), QString(expected.pathBox));
        if (expected.pathLabel) {
            EXPECT_EQ(p->findChild<QLabel*>("Label3")->text(), QString(expected.pathLabel));
        }
        QStringList buttons;
        for (const QPushButton* b : p->findChildren<QPushButton*>())
            buttons << b->objectName() + " " + b->text();
        EXPECT_EQ(buttons, expected.buttons) << expected.form;
        const QImage shown = p->findChild<QLabel*>("Image1")->pixmap().toImage();
        EXPECT_FALSE(shown.isNull());
        if (!picture.isNull()) {
            EXPECT_EQ(shown, picture) << expected.form;
        }
        picture = shown;
        if (expected.form != QString("frmMP5"))
            click("cmdNext");
    }
    click("cmdCancel");
    EXPECT_TRUE(openPages().isEmpty());
}

TEST_F(Wizard, TheWelcomeTextIsItsFivePiecesJoinedByCrLf) {
    const QString text = page()->findChild<QLabel*>("Label1")->text();
    const QStringList pieces = text.split("\r\n");
    ASSERT_EQ(pieces.size(), 5);
    EXPECT_TRUE(pieces[0].startsWith("Welcome to the Vexdor Mod Publishing Wizard, "));
    EXPECT_EQ(pieces[2], QString("> A readme.txt to go along with your mod"));
    EXPECT_TRUE(pieces[4].endsWith("click next to continue"));
    EXPECT_EQ(text, publishing::welcomeText());
}

TEST(WizardTexts, NameOnlyReservedExampleDomains) {
    const QRegularExpression site(R"(([A-Za-z0-9-]+\.)+(com|org|net|info|biz|de|uk)\b)");
    for (int i = 1; i <= 3; ++i) {
        const QString text = publishing::wizardPage(i).label2;
        int names = 0;
        for (auto m = site.globalMatch(text); m.hasNext(); ++names) {
            const QString name = m.next().captured();
            EXPECT_TRUE(
                QRegularExpression(R"((^|\.)example\.(com|org|net)$)").match(name).hasMatch())
                << qPrintable(name);
        }
        EXPECT_GT(names, 0) << i;
    }
    EXPECT_TRUE(publishing::wizardPage(3).label2.contains(
        QRegularExpression(R"(\b[a-z]+@example\.(com|org|net)\b)")));
}

TEST_F(Wizard, NextBackNextKeepsOnePageOpen) {
    QStringList seen{pageName()};
    for (const char* b : {"cmdNext", "cmdBack", "cmdNext"}) {
        click(b);
        seen << pageName();
    }
    EXPECT_EQ(seen, (QStringList{"frmMP1", "frmMP2", "frmMP1", "frmMP2"}));
    // Asking again brings the open page forward rather than opening another.
    clickMenu(*main, "mnuBuildUpload");
    EXPECT_EQ(pageName(), QString("frmMP2"));
}

TEST_F(Wizard, APageStoresItsPathOnlyWhenItsBoxIsNotEmpty) {
    settings().webPath = "/usr/bin/old-browser";
    click("cmdNext");
    EXPECT_EQ(pathBox()->text(), QString("/usr/bin/old-browser"));
    typePath("/opt/new browser/run");
    EXPECT_EQ(settings().webPath, QString("/usr/bin/old-browser")); // not before it closes
    click("cmdNext");
    EXPECT_EQ(settings().webPath, QString("/opt/new browser/run"));
    click("cmdBack");
    EXPECT_EQ(pathBox()->text(), QString("/opt/new browser/run"));
    typePath("");
    click("cmdCancel");
    EXPECT_EQ(settings().webPath, QString("/opt/new browser/run"));
    EXPECT_TRUE(openPages().isEmpty());
}

TEST_F(Wizard, ExecuteWithAnEmptyBoxDoesNothing) {
    click("cmdNext");
    typePath("");
    click("cmdExec");
    EXPECT_EQ(pageName(), QString("frmMP2"));
    EXPECT_TRUE(dialogs->calls.isEmpty());
}

TEST_F(Wizard, ExecuteShowsTheNextPageAndStartsTheWholeBoxWithoutArguments) {
    QTemporaryDir dir;
    const QString program = writeProgram(dir, "my tools/ftp client");
    click("cmdNext");
    click("cmdNext");
    ASSERT_EQ(pageName(), QString("frmMP3"));
    typePath(program);
    click("cmdExec");
    EXPECT_EQ(pageName(), QString("frmMP4"));
    EXPECT_EQ(settings().ftpPath, program);
    ASSERT_TRUE(waitUntil([&] { return QFile(program + ".ran").size() > 0; }));
    QFile ran(program + ".ran");
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
    EXPECT_EQ(ran.readAll(), QByteArray("0\n"));
    EXPECT_TRUE(dialogs->calls.isEmpty());
}

TEST_F(Wizard, AProgramThatCannotStartIsReportedOnItsPageWhichStaysAndKeepsItsSetting) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("tools");
    QDir().mkpath(folder);
    const QString missing = dir.filePath("no such/browser");
    const QString plain = dir.filePath("notes.txt");
    QFile(plain).open(QIODevice::WriteOnly);
    const QString script = writeProgram(dir, "old script");
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/x/y/perl -w\nprint 1;\n");
    file.close();
    const struct {
        QString path;
        QString reason;
    } cases[] = {
        {folder, folder + " is a folder, not a program."},
        {missing, missing + " does not exist."},
        {plain, plain + " is not executable."},
        {script, script + " cannot be started: the interpreter named on its first line, /x/y/perl, "
                          "is missing."},
        {"no-such-browser-anywhere", "No program named no-such-browser-anywhere was found on the "
                                     "PATH."},
    };
    settings().webPath = "/usr/bin/old-browser";
    click("cmdNext");
    for (const auto& c : cases) {
        const qsizetype before = dialogs->messages().size();
        typePath("  " + c.path + " ");
        click("cmdExec");
        EXPECT_EQ(pageName(), QString("frmMP2"));
        const QList<platform::ScriptedDialogs::Call> messages = dialogs->messages();
        ASSERT_EQ(messages.size(), before + 1);
        EXPECT_EQ(messages.last().text, "The program could not be started. " + c.reason);
        EXPECT_EQ(messages.last().title, QString("Mod Publishing Wizard"));
        EXPECT_EQ(messages.last().icon, platform::MsgIcon::Exclamation);
        EXPECT_EQ(messages.last().parent, page());
    }
    // Leaving the page does not store the path that failed.
    click("cmdNext");
    EXPECT_EQ(settings().webPath, QString("/usr/bin/old-browser"));
}

TEST_F(Wizard, BlanksAroundThePathAreNotPartOfIt) {
    QTemporaryDir dir;
    const QString program = writeProgram(dir, "browser");
    click("cmdNext");
    typePath("  " + program + "\t ");
    click("cmdExec");
    EXPECT_EQ(pageName(), QString("frmMP3"));
    EXPECT_EQ(settings().webPath, program);
    EXPECT_TRUE(dialogs->messages().isEmpty());
    click("cmdBack");
    typePath(" /opt/other browser  ");
    click("cmdNext");
    EXPECT_EQ(settings().webPath, QString("/opt/other browser"));
}

TEST_F(Wizard, PagesBelongToTheMainWindowShowAtOnePlaceAndAnswerEscapeAndEnter) {
    QWidget* first = page();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parentWidget(), main.get());
    EXPECT_TRUE(first->isWindow());
    // Over the main window's middle.
    EXPECT_TRUE(main->frameGeometry().contains(first->frameGeometry().center()));
    const QPoint place = first->pos();
    QTest::keyClick(first, Qt::Key_Return);
    ASSERT_EQ(pageName(), QString("frmMP2"));
    EXPECT_EQ(page()->pos(), place);
    EXPECT_EQ(page()->parentWidget(), main.get());
    // Enter in the path box goes on too.
    QTest::keyClick(pathBox(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(pageName(), QString("frmMP3"));
    EXPECT_EQ(page()->pos(), place);
    click("cmdNext");
    click("cmdNext");
    ASSERT_EQ(pageName(), QString("frmMP5"));
    QTest::keyClick(page(), Qt::Key_Return);
    EXPECT_TRUE(openPages().isEmpty());

    clickMenu(*main, "mnuBuildUpload");
    click("cmdNext");
    typePath("/opt/typed browser");
    QTest::keyClick(pathBox(), Qt::Key_Escape);
    EXPECT_TRUE(openPages().isEmpty());
    EXPECT_EQ(settings().webPath, QString("/opt/typed browser"));
}

// The keys go where the keyboard is when a page comes up, as a user's do.
TEST_F(Wizard, EnterAndEscapeWhereTheKeyboardIsOnEachPage) {
    const auto pressOnFocus = [](Qt::Key key) {
        QWidget* p = page();
        if (!p)
            return false;
        QApplication::setActiveWindow(p);
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != p)
            return false;
        QTest::keyClick(focus, key);
        return true;
    };
    const char* const forms[] = {"frmMP1", "frmMP2", "frmMP3", "frmMP4", "frmMP5"};
    for (const char* form : forms) {
        ASSERT_EQ(pageName(), QString(form));
        ASSERT_TRUE(pressOnFocus(Qt::Key_Return)) << form;
    }
    EXPECT_TRUE(openPages().isEmpty())
        << "Enter on the last page is Finish: " << qPrintable(openPages().value(0)->objectName());

    for (int nexts = 0; nexts < publishing::kWizardPages; ++nexts) {
        for (QWidget* p : openPages())
            p->close();
        clickMenu(*main, "mnuBuildUpload");
        for (int i = 0; i < nexts; ++i)
            click("cmdNext");
        ASSERT_EQ(pageName(), QString(forms[nexts]));
        ASSERT_TRUE(pressOnFocus(Qt::Key_Escape)) << forms[nexts];
        EXPECT_TRUE(openPages().isEmpty()) << forms[nexts];
    }
}

TEST_F(Wizard, BrowseReplacesTheBoxAndCancellingKeepsIt) {
    const struct {
        int nexts;
        const char* title;
    } pages[] = {{1, "Browse for Web Browser"},
                 {1, "Browse for FTP Client"},
                 {1, "Browse for Email Client"}};
    for (const auto& p : pages) {
        for (int i = 0; i < p.nexts; ++i)
            click("cmdNext");
        typePath("/old");
        dialogs->cancelNextOpen();
        click("cmdBrowse");
        EXPECT_EQ(pathBox()->text(), QString("/old"));
        dialogs->answerOpen({"/chosen/tool"});
        click("cmdBrowse");
        EXPECT_EQ(pathBox()->text(), QString("/chosen/tool"));
        ASSERT_GE(dialogs->calls.size(), 2);
        for (const auto& call : dialogs->calls.mid(dialogs->calls.size() - 2)) {
            EXPECT_EQ(call.kind, platform::ScriptedDialogs::Kind::OpenFile);
            EXPECT_EQ(call.file.title, QString(p.title));
            EXPECT_EQ(call.file.filter, QString("Executables (*.exe)|*.exe|All Files (*)|*"));
            EXPECT_EQ(call.file.selectedFilter, 1); // programs here have no .exe
        }
    }
}

TEST(WizardAtClose, APageOpenWhenTheMainWindowClosesStoresItsPath) {
    test_support::ScopedScriptedDialogs dialogs;
    {
        LoadedMainWindow main;
        clickMenu(*main, "mnuBuildUpload");
        click("cmdNext");
        typePath("/opt/firefox/firefox");
        EXPECT_TRUE(main.close());
        EXPECT_TRUE(openPages().isEmpty());
    }
    QString stored;
    ASSERT_TRUE(makeUserSettingsBackend()->read("webPath", &stored));
    EXPECT_EQ(stored, QString("/opt/firefox/firefox"));
}
