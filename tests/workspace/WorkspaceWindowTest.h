#pragma once

#include "mainwindow/frmMain.h"
#include "platform/ScriptedDialogs.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"
#include "workspace/QtPrint.h"
#include "workspace/WorkspaceCommands.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

// The real main window, loaded as at start, with scripted dialogs.
class WorkspaceWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The status timer would take PendingOpenPath away before a test reads
        // what a double-click handed over.
        auto* statusTimer = main->findChild<QTimer*>("Timer1", Qt::FindDirectChildrenOnly);
        ASSERT_NE(statusTimer, nullptr);
        statusTimer->stop();
    }

    static QString fixture(const QString& relative) {
        return QStringLiteral(TARNWIX_FIXTURES_DIR "/minimod-ws/") + relative;
    }
    static QByteArray readBytes(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void writeBytes(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    void trigger(const char* menuEntry) { test_support::clickMenu(*main, menuEntry); }
    // Opens a workspace through Open Workspace and its dialog.
    void openWorkspace(const QString& file) {
        dialogs->answerOpen({file});
        trigger("mnuFileOW");
    }
    const workspace::Workspace& model() const { return main->workspace().model(); }

    // Double-clicks a tree item as the user does, on its page.
    void doubleClick(QTreeWidget* tree, QTreeWidgetItem* item) {
        tree->scrollToItem(item);
        const QPoint at = tree->visualItemRect(item).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    }

    test_support::ScopedScriptedDialogs dialogs;
    test_support::LoadedMainWindow main;
    QTemporaryDir dir;
};

// A tree as indented texts, one line per node, children under their parent.
inline QStringList treeOutline(const QTreeWidget* tree) {
    QStringList lines;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* top = tree->topLevelItem(i);
        lines << top->text(0);
        for (int j = 0; j < top->childCount(); ++j)
            lines << QStringLiteral("  ") + top->child(j)->text(0);
    }
    return lines;
}
