// Keys beyond the menus: save, find box, redo.
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "platform/ScriptedDialogs.h"
#include "support/DocumentWindows.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

TEST(Keyboard, CtrlSSavesTheActiveDocument) {
    test_support::ScopedScriptedDialogs dialogs;
    test_support::LoadedMainWindow main;
    QTemporaryDir dir;
    test_support::clickMenu(*main, "mnuFileNew");
    test_support::typeInto(*main, "int a;");
    dialogs->answerSave(dir.filePath("a.c"));
    QTest::keyClick(test_support::activeDocument(*main)->code->RTFBox(), Qt::Key_S,
                    Qt::ControlModifier);
    ASSERT_EQ(dialogs->calls.size(), 1);
    EXPECT_EQ(dialogs->calls[0].file.title, QString("Save"));
    EXPECT_EQ(test_support::readBytes(dir.filePath("a.c")), QByteArray("int a;"));
}

TEST(Keyboard, CtrlFGoesToTheFindBoxAndEscapeBack) {
    test_support::LoadedMainWindow main;
    test_support::clickMenu(*main, "mnuFileNew");
    QWidget* editor = test_support::activeDocument(*main)->code->RTFBox();
    editor->setFocus();
    test_support::fndText(*main)->setEditText("trap_Print");

    QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier);
    QLineEdit* box = test_support::fndText(*main)->lineEdit();
    ASSERT_TRUE(test_support::waitUntil([&] { return box->hasFocus(); }));
    EXPECT_EQ(box->selectedText(), QString("trap_Print"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(test_support::waitUntil([&] { return editor->hasFocus(); }));
}

TEST(Keyboard, CtrlYRedoes) {
    test_support::LoadedMainWindow main;
    test_support::clickMenu(*main, "mnuFileNew");
    test_support::typeInto(*main, "x");
    srcText* code = test_support::activeDocument(*main)->code;
    code->Undo();
    ASSERT_EQ(code->Text(), QString());
    QTest::keyClick(code->RTFBox(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(code->Text(), QString("x"));
}
