// The Code Intelligence page of Tools > Options: which clangd runs, taken
// over at once by the running server and kept over a restart.
#include "codeintel/CodeOptionsPage.h"
#include "ClangdHarness.h"
#include "codeintel/ClangdSession.h"
#include "codeintel/CodeIntel.h"
#include "settings/CodeSettings.h"
#include "support/MainWindowHarness.h"
#include "support/OptionsDialog.h"
#include "support/TestEnvironment.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using codeintel::ClangdSession;

namespace {

// The file lives in the caller's temporary folder, so dir has to stay in scope for as long as the
// path is run. The script's first line names the shell that runs it, which lets a few bytes stand
// in for a clangd binary.
QString writeProgram(const QTemporaryDir& dir, const QString& name, const QByteArray& script) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script);
    file.close();
    // The owner's execute bit is what separates this file from notes.txt below, which exists too
    // but is refused.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// The order of the members matters: page is built from settings and session, and shown comes from
// page. Destruction runs the other way, so the widgets go before the page, and the page before
// what it refers to.
struct PageFixture {
    // No case types "before", so finding it after apply() shows that the stored value was left
    // alone, even where the typed text is empty.
    CodeSettings settings{QStringLiteral("before")};
    ClangdSession session;
    codeintel::CodeOptionsPage page{settings, session};
    std::unique_ptr<QWidget> shown{page.createPage(nullptr)};

    bool apply(const QString& typed) {
        page.clangdField()->setText(typed);
        return page.apply();
    }
    // Found by object name, so a renamed label gives null; the test asserts against that before it
    // reads the label.
    QLabel* problem() const { return shown->findChild<QLabel*>("lblProblem"); }
};

TEST(CodeOptionsPage, ApplyTakesAProgramThatRunsAndRefusesAnyOtherWithAWord) {
    QTemporaryDir dir;
    // The blank and the é check that a path is taken as one name, neither split at the blank nor
    // spoilt in its encoding.
    const QString standIn = writeProgram(dir, "my clangé", "#!/bin/sh\nexit 0\n");
    QFile text(dir.filePath("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();
    const struct {
        QString typed;
        bool taken;
    } cases[] = {
        {"", true},
        {standIn, true},
        {"  " + standIn + " ", true},
        {"sh", true}, // found on PATH, as the server is started
        {dir.filePath("gone"), false},
        {text.fileName(), false}, // not executable
        {dir.path(), false},      // a folder
        {"no-such-clangd-anywhere", false},
    };
    for (const auto& c : cases) {
        // Names the typed text in a failure, since the checks below are shared by all the cases.
        SCOPED_TRACE(c.typed.toStdString());
        PageFixture f;
        EXPECT_EQ(f.apply(c.typed), c.taken);
        ASSERT_NE(f.problem(), nullptr);
        if (c.taken) {
            EXPECT_EQ(f.settings.clangdProgram, c.typed.trimmed());
            // An empty field is stored as empty, while the session gets the program resolved from
            // PATH. The setting thus keeps "use the default" and not the path found today.
            EXPECT_EQ(f.session.program(), c.typed.trimmed().isEmpty()
                                               ? ClangdSession::programOnPath()
                                               : c.typed.trimmed());
            // The page is never put on screen, so isVisible() would be false either way;
            // isHidden() tells whether the label itself was hidden.
            EXPECT_TRUE(f.problem()->isHidden());
        } else {
            EXPECT_EQ(f.settings.clangdProgram, QString("before"));
            EXPECT_FALSE(f.problem()->isHidden());
            // The message quotes the trimmed text, so for "no-such-clangd-anywhere" it begins "No
            // program no-such-clangd-anywhere:".
            EXPECT_TRUE(f.problem()->text().startsWith("No program " + c.typed.trimmed() + ":"))
                << f.problem()->text().toStdString();
        }
    }
}

// A program changed while clangd serves the workspace replaces it at once:
// one that cannot serve stops code intelligence with its reason, and the
// empty field brings the clangd on PATH back.
TEST(CodeOptionsPage, TheRunningServerGivesWayToTheProgramChosen) {
    if (!test_support::clangdInstalled())
        GTEST_SKIP() << "clangd is not installed";
    QTemporaryDir dir;
    // An unusual exit code, so that the status text checked below can be traced to this script.
    const QString broken = writeProgram(dir, "broken clangd", "#!/bin/sh\nexit 3\n");
    test_support::ClangdHarness h;
    h.openWorkspace();
    ClangdSession& session = h.codeIntel->codeIntel().session();
    // The server has to be up before the page is applied; otherwise the test would cover a first
    // start and not a replacement.
    ASSERT_TRUE(h.serverReady());
    CodeSettings settings;
    codeintel::CodeOptionsPage page(settings, session);
    std::unique_ptr<QWidget> shown(page.createPage(nullptr));

    page.clangdField()->setText(broken);
    // The script can be run, so apply() takes it. That it cannot serve shows later, through the
    // session's state.
    ASSERT_TRUE(page.apply());
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return session.state() == ClangdSession::State::Stopped; }, 30000));
    EXPECT_TRUE(h.lastStatus().contains("clangd exited with code 3"))
        << h.lastStatus().toStdString();

    page.clangdField()->clear();
    ASSERT_TRUE(page.apply());
    EXPECT_TRUE(h.serverReady());
    EXPECT_GT(session.processId(), 0);
}

// Tools > Options in the main window: the page's field, kept at exit and
// shown again after a restart.
TEST(CodeOptionsPage, TheChosenProgramIsKeptOverARestart) {
    test_support::ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString standIn = writeProgram(dir, "clangd-mine", "#!/bin/sh\nexit 0\n");
    // Opens the page, hands its field to use and presses OK, which also closes the dialog on the
    // run that just reads. The result is true if the page came up and the field was found, so a
    // use that never ran cannot pass unnoticed.
    const auto withPage = [](test_support::LoadedMainWindow& main,
                             const std::function<void(QLineEdit&)>& use) {
        bool seen = false;
        const bool shown = test_support::onOptionsPage(
            *main, "&Code Intelligence", [&](QDialog& form, QWidget& page) {
                if (auto* field = page.findChild<QLineEdit*>("txtClangd")) {
                    seen = true;
                    use(*field);
                }
                if (auto* ok = form.findChild<QPushButton*>("cmdOK"))
                    QTest::mouseClick(ok, Qt::LeftButton);
            });
        return shown && seen;
    };
    {
        // The inner block ends the first window's life before the second one loads, so the value
        // can reach the second only through what was stored.
        test_support::LoadedMainWindow main;
        ASSERT_TRUE(withPage(main, [&](QLineEdit& field) { field.setText(standIn); }));
        ASSERT_TRUE(main.close());
    }
    test_support::LoadedMainWindow again;
    QString shown;
    ASSERT_TRUE(withPage(again, [&](QLineEdit& field) { shown = field.text(); }));
    EXPECT_EQ(shown, standIn);
}

} // namespace
