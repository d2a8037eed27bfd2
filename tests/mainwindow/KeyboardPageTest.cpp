// Tools > Options' Keyboard page on the real main window: a key changed there
// works at once and after a restart; a key two commands would share is named
// and OK waits until it is gone.
#include "commands/CommandRegistry.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "platform/ScriptedDialogs.h"
#include "settings/SettingsStore.h"
#include "support/DocumentWindows.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Runs Tools > Options and, once it shows, works on its Keyboard page.
void onKeyboardPage(frmMain& main, const std::function<void(QDialog&, QWidget&)>& work) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        auto* tabs = form->findChild<QTabWidget*>("tabOptions");
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->tabText(0), QString("&Tool Paths"));
        const int keyboard = tabs->count() - 1;
        ASSERT_EQ(tabs->tabText(keyboard), QString("&Keyboard")) << "the last page";
        EXPECT_EQ(form->findChild<QWidget*>("KeyboardPage"), nullptr) << "made when first shown";
        tabs->setCurrentIndex(keyboard);
        QWidget* page = form->findChild<QWidget*>("KeyboardPage");
        ASSERT_NE(page, nullptr);
        seen = true;
        work(*form, *page);
        if (form->isVisible())
            form->reject();
    });
    test_support::clickMenu(main, "mnuToolsOptions");
    EXPECT_TRUE(seen);
}

QTreeWidgetItem* row(QWidget& page, const QString& label) {
    auto* list = page.findChild<QTreeWidget*>("lstKeys");
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == label) {
            list->setCurrentItem(list->topLevelItem(i));
            return list->topLevelItem(i);
        }
    ADD_FAILURE() << "no row " << label.toStdString();
    return nullptr;
}

void press(QWidget& page, int key, Qt::KeyboardModifiers modifiers) {
    auto* edit = page.findChild<QKeySequenceEdit*>("keyEdit");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key(key), modifiers);
}

void click(QWidget& within, const char* name) {
    auto* button = within.findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

// Save As through its key on a new document: true when its dialog came.
bool saveAsByKey(frmMain& main, test_support::ScopedScriptedDialogs& dialogs,
                 const QTemporaryDir& dir) {
    // As after a dialog closes: the keys work in the active window.
    main.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
    test_support::clickMenu(main, "mnuFileNew");
    test_support::typeInto(main, "int a;");
    dialogs->calls.clear();
    dialogs->answerSave(dir.filePath("a.c"));
    QTest::keyClick(test_support::activeDocument(main)->code->RTFBox(), Qt::Key_S,
                    Qt::ControlModifier | Qt::ShiftModifier);
    return dialogs->calls.size() == 1 && dialogs->calls[0].file.title == "Save As";
}

} // namespace

TEST(KeyboardPage, AChangedKeyWorksAtOnceAndAfterARestart) {
    test_support::ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    {
        test_support::LoadedMainWindow main;
        EXPECT_FALSE(saveAsByKey(*main, dialogs, dir)) << "no key to begin with";
        onKeyboardPage(*main, [](QDialog& form, QWidget& page) {
            QTreeWidgetItem* saveAs = row(page, "File: Save As...");
            ASSERT_NE(saveAs, nullptr);
            EXPECT_EQ(saveAs->text(1), QString());
            EXPECT_EQ(row(page, "File: Save")->text(1), QString("Ctrl+S"));
            row(page, "File: Save As...");
            press(page, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
            EXPECT_EQ(saveAs->text(1), QString("Ctrl+Shift+S"));
            click(form, "cmdOK");
            EXPECT_FALSE(form.isVisible());
        });
        EXPECT_EQ(main->menuAction("mnuFileSaveAs")->shortcut(), QKeySequence("Ctrl+Shift+S"));
        EXPECT_TRUE(saveAsByKey(*main, dialogs, dir)) << "at once";
        ASSERT_TRUE(main.close());
    }
    test_support::LoadedMainWindow again;
    EXPECT_TRUE(saveAsByKey(*again, dialogs, dir)) << "after a restart";
    EXPECT_EQ(again->commandRegistry().shortcut("mnuFileSave"), QKeySequence("Ctrl+S"));
}

TEST(KeyboardPage, ASharedKeyIsNamedAndOkWaitsUntilItIsGone) {
    test_support::ScopedScriptedDialogs dialogs;
    test_support::LoadedMainWindow main;
    commands::CommandRegistry& registry = main->commandRegistry();
    onKeyboardPage(*main, [&](QDialog& form, QWidget& page) {
        auto* conflict = page.findChild<QLabel*>("lblConflict");
        row(page, "File: Save As...");
        press(page, Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(conflict->text(), QString("Ctrl+N is also the key of File: New."));
        EXPECT_EQ(row(page, "File: New")->foreground(0).color(), QColor(0xb0, 0, 0));
        click(form, "cmdOK");
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(conflict->text().contains("File: New, File: Save As..."))
            << conflict->text().toStdString();
        EXPECT_EQ(registry.shortcut("mnuFileSaveAs"), QKeySequence()) << "nothing applied";

        // New's key taken away ends the conflict; its default brings it back.
        row(page, "File: New");
        click(page, "cmdClear");
        EXPECT_TRUE(conflict->text().isEmpty());
        click(page, "cmdDefault");
        EXPECT_EQ(row(page, "File: New")->text(1), QString("Ctrl+N"));
        EXPECT_EQ(conflict->text(), QString("Ctrl+N is also the key of File: Save As...."));
        row(page, "File: Save As...");
        click(page, "cmdClear");
        EXPECT_TRUE(conflict->text().isEmpty());
        row(page, "File: Save");
        click(page, "cmdClear");
        // The filter narrows the list, the keys chosen stay.
        QTest::keyClicks(page.findChild<QLineEdit*>("txtFilter"), "save");
        EXPECT_EQ(page.findChild<QTreeWidget*>("lstKeys")->topLevelItemCount(), 3);
        EXPECT_EQ(row(page, "File: Save")->text(1), QString());
        click(form, "cmdOK");
        EXPECT_FALSE(form.isVisible()) << conflict->text().toStdString();
    });
    EXPECT_EQ(registry.shortcut("mnuFileSave"), QKeySequence());
    EXPECT_EQ(registry.shortcut("mnuFileNew"), QKeySequence("Ctrl+N"));
    EXPECT_EQ(registry.shortcut("mnuFileSaveAs"), QKeySequence());

    // Cancel takes nothing, nor does Escape in the key box, which is no key.
    onKeyboardPage(*main, [&](QDialog& form, QWidget& page) {
        row(page, "File: Save");
        click(page, "cmdDefault");
        click(form, "cmdCancel");
    });
    EXPECT_EQ(registry.shortcut("mnuFileSave"), QKeySequence());
    onKeyboardPage(*main, [&](QDialog& form, QWidget& page) {
        row(page, "File: Save");
        press(page, Qt::Key_Escape, Qt::NoModifier);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(row(page, "File: Save")->text(1), QString());
    });
    EXPECT_EQ(registry.shortcut("mnuFileSave"), QKeySequence());
}

// As a later version finds the keys kept by this one when it gives New its
// key by default.
TEST(KeyboardPage, AKeptKeyIsTakenFromACommandThatHasItOnlyByDefault) {
    makeUserSettingsBackend()->write("Shortcut_mnuFileSaveAs", "Ctrl+N");
    test_support::LoadedMainWindow main;
    commands::CommandRegistry& registry = main->commandRegistry();
    EXPECT_EQ(registry.shortcut("mnuFileSaveAs"), QKeySequence("Ctrl+N"));
    EXPECT_EQ(registry.shortcut("mnuFileNew"), QKeySequence());
    EXPECT_EQ(registry.commandsUsing(QKeySequence("Ctrl+N")), QStringList{"mnuFileSaveAs"});
}

// Some keys are taken before any command gets them: those the editor uses
// itself while it has the keyboard (typing, its edit and move keys, Ctrl+/)
// and the menu bar's access keys. A command given one would never run, so
// the page names what has the key and OK waits, as for a shared key.
TEST(KeyboardPage, AKeyTakenByTheEditorOrAMenuIsNamedAndOkWaits) {
    test_support::ScopedScriptedDialogs dialogs;
    test_support::LoadedMainWindow main;
    commands::CommandRegistry& registry = main->commandRegistry();
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* said;
    } taken[] = {
        {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z is one of the editor's own keys"},
        {Qt::Key_C, Qt::ControlModifier, "Ctrl+C is one of the editor's own keys"},
        {Qt::Key_Slash, Qt::ControlModifier, "Ctrl+/ is one of the editor's own keys"},
        {Qt::Key_PageDown, Qt::NoModifier, "PgDown is one of the editor's own keys"},
        {Qt::Key_G, Qt::NoModifier, "G is one of the editor's own keys"},
        {Qt::Key_F, Qt::AltModifier, "Alt+F opens the File menu"},
        {Qt::Key_B, Qt::AltModifier, "Alt+B opens the Build menu"},
    };
    onKeyboardPage(*main, [&](QDialog& form, QWidget& page) {
        auto* conflict = page.findChild<QLabel*>("lblConflict");
        for (const auto& k : taken) {
            row(page, "Edit: Go to Line...");
            press(page, k.key, k.modifiers);
            EXPECT_EQ(conflict->text(), QString(k.said) + "; a command cannot have it.");
            click(form, "cmdOK");
            EXPECT_TRUE(form.isVisible()) << k.said;
            EXPECT_TRUE(conflict->text().contains("Edit: Go to Line...")) << k.said;
        }
        EXPECT_EQ(registry.shortcut("mnuEditGoToLine"), QKeySequence("Ctrl+G"))
            << "nothing applied";
        row(page, "Edit: Go to Line...");
        press(page, Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_TRUE(conflict->text().isEmpty()) << conflict->text().toStdString();
        EXPECT_EQ(row(page, "Redo in the Editor")->text(1), QString("Ctrl+Y"))
            << "a command's own default stays its own";
        click(form, "cmdOK");
        EXPECT_FALSE(form.isVisible()) << conflict->text().toStdString();
    });
    EXPECT_EQ(registry.shortcut("mnuEditGoToLine"), QKeySequence("Ctrl+Alt+L"));
}

// Cut, Copy and Paste have no key of their own: their rows show, greyed, the
// editor's key their captions name, until a key is given, and again when it
// is cleared.
TEST(KeyboardPage, TheEditorsKeysShowGreyedBesideCommandsWithoutAKey) {
    test_support::ScopedScriptedDialogs dialogs;
    test_support::LoadedMainWindow main;
    onKeyboardPage(*main, [&](QDialog&, QWidget& page) {
        const QBrush grey = page.palette().brush(QPalette::Disabled, QPalette::Text);
        for (const char* label : {"Edit: Copy", "Edit: Paste"}) {
            QTreeWidgetItem* item = row(page, label);
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(item->text(1) == "Ctrl+C" || item->text(1) == "Ctrl+V") << label;
            EXPECT_EQ(item->foreground(1), grey) << label;
        }
        QTreeWidgetItem* cut = row(page, "Edit: Cut");
        ASSERT_NE(cut, nullptr);
        EXPECT_EQ(cut->text(1), QString("Ctrl+X"));
        EXPECT_FALSE(cut->toolTip(1).isEmpty());
        press(page, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(cut->text(1), QString("Ctrl+Alt+K"));
        EXPECT_NE(cut->foreground(1), grey);
        EXPECT_TRUE(cut->toolTip(1).isEmpty());
        click(page, "cmdClear");
        EXPECT_EQ(cut->text(1), QString("Ctrl+X"));
        EXPECT_EQ(cut->foreground(1), grey);
        QTreeWidgetItem* save = row(page, "File: Save");
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(save->text(1), QString("Ctrl+S"));
        EXPECT_NE(save->foreground(1), grey) << "a key of its own";
    });
}
