#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <deque>
#include <functional>
#include <optional>

namespace platform {

// Dialogs for tests: records every request and answers from queues the test
// filled. An unscripted message box answers its last button (OK, No or
// Cancel), a question whose Escape cancels answers No (Don't Save); an
// unscripted file or print dialog is cancelled.
class ScriptedDialogs : public Dialogs {
public:
    enum class Kind { Message, OpenFile, SaveFile, Folder, Print, PageSetup };
    struct Call {
        Kind kind;
        QString title;
        QString text;
        MsgIcon icon = MsgIcon::None;
        MsgButtons buttons = MsgButtons::OK;
        FileDialogRequest file;
        QPointer<QWidget> parent; // the window the dialog was shown over
    };

    MsgResult messageBox(QWidget* parent, const QString& text, MsgButtons buttons, MsgIcon icon,
                         const QString& title) override;
    FileDialogResult openFile(QWidget* parent, const FileDialogRequest& request) override;
    FileDialogResult saveFile(QWidget* parent, const FileDialogRequest& request) override;
    FileDialogResult chooseFolder(QWidget* parent, const FileDialogRequest& request) override;
    bool printDialog(QWidget* parent, QPrinter* printer) override;
    bool pageSetupDialog(QWidget* parent, QPrinter* printer, const QString& title) override;

    void answerMessage(MsgResult result) { messageAnswers.push_back(result); }
    // The next message box is left with Escape (or its close button).
    void answerMessageEscape() { messageAnswers.push_back(std::nullopt); }
    // What Escape answers in a box with these buttons.
    static MsgResult escapeAnswer(MsgButtons buttons);
    void answerOpen(QStringList paths) { openAnswers.push_back(std::move(paths)); }
    void answerSave(QString path) { saveAnswers.push_back(std::move(path)); }
    void cancelNextOpen() { openAnswers.push_back(QStringList()); }
    void cancelNextSave() { saveAnswers.push_back(QString()); }
    // The next folder dialog answers this folder; an empty one cancels.
    void answerFolder(QString path) { folderAnswers.push_back(std::move(path)); }
    // The next print dialog accepts and sends the output to this PDF file.
    void answerPrintToPdf(QString pdfPath) { printAnswers.push_back(std::move(pdfPath)); }
    // The next page set-up dialog accepts, choosing this paper orientation.
    void answerPageSetup(bool landscape) { pageSetupAnswers.push_back(landscape); }

    QList<Call> calls;
    QList<Call> messages() const;
    // Told of each message box as it is shown, to look at the program then.
    std::function<void(const Call&)> onMessage;

private:
    std::deque<std::optional<MsgResult>> messageAnswers; // nullopt: Escape
    std::deque<QStringList> openAnswers;
    std::deque<QString> saveAnswers;
    std::deque<QString> folderAnswers;
    std::deque<QString> printAnswers;
    std::deque<bool> pageSetupAnswers;
};

} // namespace platform
