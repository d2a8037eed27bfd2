// What a screen reader reads for the main window's controls.
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "support/DocumentWindows.h"
#include "support/MainWindowHarness.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Asks Qt's accessibility interfaces for the names of the main window's controls, the way a screen
// reader gets them. A control without an interface gives "(none)", which then shows in the failure
// message. The test looks up the panes, trees and find box by object name, then opens a new
// document and checks that the editor's name follows the window title when that changes.
QString spokenName(QObject* object) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString("(none)");
}

// Every name a screen reader meets inside the control, the control's own
// first.
QStringList spokenNames(QObject* object) {
    QStringList names;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    if (!face)
        return names;
    names << face->text(QAccessible::Name);
    // Goes one level down only, and skips a child that has no interface.
    for (int i = 0; i < face->childCount(); ++i)
        if (QAccessibleInterface* child = face->child(i))
            names << child->text(QAccessible::Name);
    return names;
}

} // namespace

TEST(Accessibility, ThePanesTheTreesTheFindBoxAndTheEditorHaveNames) {
    test_support::LoadedMainWindow main;
    const struct {
        const char* control;
        const char* name;
    } cases[] = {
        {"Code1", "FileView"}, {"List1", "StructView"}, {"Dir1", "Folders"},
        {"File1", "Files"},    {"lstOut", "Output"},    {"fndText", "Find"},
    };
    for (const auto& c : cases) {
        QWidget* control = main->findChild<QWidget*>(c.control);
        ASSERT_NE(control, nullptr) << c.control;
        EXPECT_EQ(spokenName(control), QString(c.name)) << c.control;
        if (auto* tree = qobject_cast<QTreeWidget*>(control)) {
            tree->addTopLevelItem(new QTreeWidgetItem(QStringList{"an item"}));
            // A QTreeWidget whose header was never labelled calls its first column "1", and that
            // would be read out along with the items.
            EXPECT_FALSE(spokenNames(tree).contains("1"))
                << qPrintable(spokenNames(tree).join('|'));
            EXPECT_EQ(tree->headerItem()->text(0), QString(c.name));
        }
    }
    // The line edit inside the combo box is a widget with an interface of its own, so the combo
    // box having a name does not settle what is read here.
    auto* find = main->findChild<QComboBox*>("fndText");
    EXPECT_EQ(spokenName(find->lineEdit()), QString("Find"));

    main->NewDocument();
    frmDocument* document = test_support::activeDocument(*main);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(spokenName(document->code->RTFBox()), QString("Source 1"));
    document->setWindowTitle("/home/me/mod/g_main.c");
    EXPECT_EQ(spokenName(document->code->RTFBox()), QString("/home/me/mod/g_main.c"));
}
