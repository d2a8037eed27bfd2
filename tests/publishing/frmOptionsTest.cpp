// The tool paths dialog, from the Tools menu and on its own.
#include "publishing/frmOptions.h"
#include "platform/ScriptedDialogs.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QLineEdit* box(QWidget& form, const char* name) {
    auto* found = form.findChild<QLineEdit*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void click(QWidget& form, const char* name) {
    auto* b = form.findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

void clear(QWidget& form, const char* name) {
    QLineEdit* edit = box(form, name);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
}

Settings sample() {
    Settings s;
    s.ftpPath = "/usr/bin/filezilla";
    s.webPath = "/usr/bin/firefox";
    s.emaPath = "/usr/bin/thunderbird";
    return s;
}

} // namespace

TEST(frmOptions, OpensModalOverTheMainWindowWithTheSettings) {
    test_support::ScopedScriptedDialogs dialogs;
    test_support::LoadedMainWindow main;
    main->settings().webPath = "/usr/bin/firefox";
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget* form = QApplication::activeModalWidget();
        ASSERT_NE(form, nullptr);
        seen = true;
        EXPECT_EQ(form->objectName(), QString("frmOptions"));
        EXPECT_EQ(form->windowTitle(), QString("Options"));
        EXPECT_EQ(form->parentWidget(), main.get());
        EXPECT_EQ(form->findChild<QGroupBox*>()->title(), QString("Paths"));
        QStringList labels;
        for (const QLabel* l : form->findChildren<QLabel*>())
            labels << l->text();
        EXPECT_EQ(labels,
                  (QStringList{"FTP Client Path", "Web Browser Path", "Email Client Path"}));
        QStringList buttons;
        for (const QPushButton* b : form->findChildren<QPushButton*>())
            buttons << b->objectName() + " " + b->text();
        EXPECT_EQ(buttons,
                  (QStringList{"cmdBrowse Browse...", "cmdWBro Browse...", "cmdEBro Browse...",
                               "cmdOK OK", "cmdCancel Cancel", "cmdApply &Apply"}));
        EXPECT_EQ(box(*form, "txtWeb")->text(), QString("/usr/bin/firefox"));
        clear(*form, "txtftppath");
        QTest::keyClicks(box(*form, "txtftppath"), "/opt/ftp");
        click(*form, "cmdOK");
    });
    test_support::clickMenu(*main, "mnuToolsOptions");
    EXPECT_TRUE(seen);
    EXPECT_EQ(main->settings().ftpPath, QString("/opt/ftp"));
}

TEST(frmOptions, OkStoresAllThreeEvenEmptyAndCancelOrEscStoreNothing) {
    const struct {
        const char* what;
        std::function<void(QDialog&)> close;
        bool stored;
    } cases[] = {
        {"OK", [](QDialog& f) { click(f, "cmdOK"); }, true},
        {"Apply, then the close box",
         [](QDialog& f) {
             click(f, "cmdApply");
             EXPECT_TRUE(f.isVisible());
             f.close();
         },
         true},
        {"Cancel", [](QDialog& f) { click(f, "cmdCancel"); }, false},
        {"Esc", [](QDialog& f) { QTest::keyClick(box(f, "txtEmail"), Qt::Key_Escape); }, false},
    };
    for (const auto& c : cases) {
        Settings settings = sample();
        frmOptions form(settings);
        form.show();
        EXPECT_EQ(box(form, "txtftppath")->text(), settings.ftpPath);
        EXPECT_EQ(box(form, "txtEmail")->text(), settings.emaPath);
        clear(form, "txtWeb");
        QTest::keyClicks(box(form, "txtEmail"), "2");
        c.close(form);
        EXPECT_FALSE(form.isVisible()) << c.what;
        EXPECT_EQ(settings.webPath, c.stored ? QString() : sample().webPath) << c.what;
        EXPECT_EQ(settings.emaPath, sample().emaPath + (c.stored ? "2" : "")) << c.what;
        EXPECT_EQ(settings.ftpPath, sample().ftpPath) << c.what;
    }
}

TEST(frmOptions, BrowseDialogsHaveTheirTitlesAndCancellingKeepsTheBox) {
    test_support::ScopedScriptedDialogs dialogs;
    Settings settings = sample();
    frmOptions form(settings);
    form.show();
    const struct {
        const char* button;
        const char* field;
        const char* title;
    } rows[] = {{"cmdBrowse", "txtftppath", "Browse for FTP Client"},
                {"cmdWBro", "txtWeb", "Browse for Web Browser"},
                {"cmdEBro", "txtEmail", "Browse for Email Client"}};
    for (const auto& r : rows) {
        const QString before = box(form, r.field)->text();
        dialogs->cancelNextOpen();
        click(form, r.button);
        EXPECT_EQ(box(form, r.field)->text(), before);
        dialogs->answerOpen({QString("/picked/") + r.field});
        click(form, r.button);
        EXPECT_EQ(box(form, r.field)->text(), QString("/picked/") + r.field);
        EXPECT_EQ(dialogs->calls.last().file.title, QString(r.title));
        EXPECT_EQ(dialogs->calls.last().file.filter,
                  QString("Executables (*.exe)|*.exe|All Files (*)|*"));
    }
    EXPECT_EQ(settings.ftpPath, sample().ftpPath); // nothing stored before OK or Apply
}
