// The production message box: how each way of leaving it answers.
#include "platform/Dialogs.h"
#include "platform/ExecutableFilter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Shows the real box and leaves it the given way once it is up.
MsgResult leave(MsgButtons buttons, const std::function<void(QMessageBox&)>& how) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll.stop();
            how(*box);
        }
    });
    poll.start(10);
    std::unique_ptr<Dialogs> previous = setDialogs(nullptr); // the production dialogs
    const MsgResult answer = dialogs().messageBox(nullptr, "Save?", buttons, MsgIcon::None, "t");
    setDialogs(std::move(previous));
    return answer;
}

QAbstractButton* visibleButton(QMessageBox& box, QMessageBox::StandardButton which) {
    QAbstractButton* button = box.button(which);
    return button && button->isVisible() ? button : nullptr;
}

TEST(Dialogs, EscapeAndTheCloseButtonCancelWhereAskedTo) {
    auto escape = [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); };
    auto closeBox = [](QMessageBox& box) { box.close(); };
    auto clickNo = [](QMessageBox& box) { box.button(QMessageBox::No)->click(); };
    const struct {
        const char* name;
        MsgButtons buttons;
        std::function<void(QMessageBox&)> how;
        MsgResult answer;
    } cases[] = {
        {"Escape", MsgButtons::YesNoEscapeCancel, escape, MsgResult::Cancel},
        {"close button", MsgButtons::YesNoEscapeCancel, closeBox, MsgResult::Cancel},
        {"No", MsgButtons::YesNoEscapeCancel, clickNo, MsgResult::No},
        {"Escape, plain Yes and No", MsgButtons::YesNo, escape, MsgResult::No},
        {"Escape at Save, Don't Save, Cancel", MsgButtons::SaveDontSaveCancel, escape,
         MsgResult::Cancel},
        {"close button at Save, Don't Save, Cancel", MsgButtons::SaveDontSaveCancel, closeBox,
         MsgResult::Cancel},
    };
    for (const auto& c : cases)
        EXPECT_EQ(leave(c.buttons, c.how), c.answer) << c.name;

    bool onlyYesAndNo = false;
    leave(MsgButtons::YesNoEscapeCancel, [&](QMessageBox& box) {
        onlyYesAndNo = visibleButton(box, QMessageBox::Yes) &&
                       visibleButton(box, QMessageBox::No) &&
                       !visibleButton(box, QMessageBox::Cancel);
        box.button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(onlyYesAndNo) << "the box shows Yes and No only";

    // The close prompt's words, each button answering as its word says.
    const struct {
        QMessageBox::StandardButton button;
        MsgResult answer;
    } words[] = {{QMessageBox::Save, MsgResult::Yes},
                 {QMessageBox::Discard, MsgResult::No},
                 {QMessageBox::Cancel, MsgResult::Cancel}};
    for (const auto& w : words) {
        QStringList shown;
        const MsgResult answer = leave(MsgButtons::SaveDontSaveCancel, [&](QMessageBox& box) {
            for (QMessageBox::StandardButton b :
                 {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel})
                if (QAbstractButton* button = visibleButton(box, b))
                    shown << button->text().remove('&');
            box.button(w.button)->click();
        });
        EXPECT_EQ(shown, (QStringList{"Save", "Don't Save", "Cancel"}));
        EXPECT_EQ(answer, w.answer) << shown.join(',').toStdString();
    }
}

} // namespace

TEST(Dialogs, FiltersShowTheirPatternsOnce) {
    const struct {
        const char* pipe;
        const char* qt;
    } cases[] = {
        {"Executables (*.exe)|*.exe|All Files (*)|*", "Executables (*.exe);;All Files (*)"},
        {"Source Files (*.c, *.h)|*.c;*.h|All Files (*.*)|*.*",
         "Source Files (*.c *.h);;All Files (*)"},
        {"Tarnwix Dir Info (*.tws)|*.tws", "Tarnwix Dir Info (*.tws)"},
        {"Text|*.txt", "Text (*.txt)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qtFilterFromPipeFilter(c.pipe), QString(c.qt)) << c.pipe;
}

TEST(Dialogs, TheBrowseDialogForAProgramOpensOnAllFiles) {
    QStringList filters;
    QString selected;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            poll.stop();
            filters = dialog->nameFilters();
            selected = dialog->selectedNameFilter();
            dialog->reject();
        }
    });
    poll.start(10);
    std::unique_ptr<Dialogs> previous = setDialogs(nullptr); // the production dialogs
    const QString chosen = browseForProgram(nullptr, "Browse for Web Browser");
    setDialogs(std::move(previous));
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(filters, QStringList({"Executables (*.exe)", "All Files (*)"}));
    EXPECT_EQ(selected, QString("All Files (*)"));
}
