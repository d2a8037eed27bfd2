#include "platform/ScriptedDialogs.h"

#include <QPageLayout>
#include <QPrinter>

namespace platform {

MsgResult ScriptedDialogs::messageBox(QWidget* parent, const QString& text, MsgButtons buttons,
                                      MsgIcon icon, const QString& title) {
    Call call{Kind::Message, title, text, icon, buttons, {}, parent};
    calls << call;
    if (onMessage)
        onMessage(call);
    if (!messageAnswers.empty()) {
        const std::optional<MsgResult> answer = messageAnswers.front();
        messageAnswers.pop_front();
        if (answer)
            return *answer;
        return escapeAnswer(buttons);
    }
    // Closing without scripting a question loses nothing a test meant to keep.
    return buttons == MsgButtons::YesNoEscapeCancel || buttons == MsgButtons::SaveDontSaveCancel
               ? MsgResult::No
               : escapeAnswer(buttons);
}

MsgResult ScriptedDialogs::escapeAnswer(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::OK:
        return MsgResult::OK;
    case MsgButtons::YesNo:
        return MsgResult::No;
    case MsgButtons::OKCancel:
    case MsgButtons::YesNoCancel:
    case MsgButtons::YesNoEscapeCancel:
    case MsgButtons::SaveDontSaveCancel:
        return MsgResult::Cancel;
    }
    return MsgResult::OK;
}

FileDialogResult ScriptedDialogs::openFile(QWidget* parent, const FileDialogRequest& request) {
    Call call{Kind::OpenFile, request.title, {}, MsgIcon::None, MsgButtons::OK, request, parent};
    calls << call;
    FileDialogResult result;
    if (!openAnswers.empty()) {
        result.paths = openAnswers.front();
        openAnswers.pop_front();
    }
    result.accepted = !result.paths.isEmpty();
    return result;
}

namespace {

// One path from the front of a queue of answers; an empty one cancels.
FileDialogResult singlePathAnswer(std::deque<QString>& answers) {
    FileDialogResult result;
    if (!answers.empty()) {
        if (!answers.front().isEmpty())
            result.paths << answers.front();
        answers.pop_front();
    }
    result.accepted = !result.paths.isEmpty();
    return result;
}

} // namespace

FileDialogResult ScriptedDialogs::saveFile(QWidget* parent, const FileDialogRequest& request) {
    Call call{Kind::SaveFile, request.title, {}, MsgIcon::None, MsgButtons::OK, request, parent};
    calls << call;
    return singlePathAnswer(saveAnswers);
}

FileDialogResult ScriptedDialogs::chooseFolder(QWidget* parent, const FileDialogRequest& request) {
    Call call{Kind::Folder, request.title, {}, MsgIcon::None, MsgButtons::OK, request, parent};
    calls << call;
    return singlePathAnswer(folderAnswers);
}

bool ScriptedDialogs::printDialog(QWidget*, QPrinter* printer) {
    calls << Call{Kind::Print, {}, {}, MsgIcon::None, MsgButtons::OK, {}, {}};
    if (printAnswers.empty())
        return false;
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(printAnswers.front());
    printAnswers.pop_front();
    return true;
}

bool ScriptedDialogs::pageSetupDialog(QWidget*, QPrinter* printer, const QString& title) {
    calls << Call{Kind::PageSetup, title, {}, MsgIcon::None, MsgButtons::OK, {}, {}};
    if (pageSetupAnswers.empty())
        return false;
    printer->setPageOrientation(pageSetupAnswers.front() ? QPageLayout::Landscape
                                                         : QPageLayout::Portrait);
    pageSetupAnswers.pop_front();
    return true;
}

QList<ScriptedDialogs::Call> ScriptedDialogs::messages() const {
    QList<Call> result;
    for (const Call& c : calls)
        if (c.kind == Kind::Message)
            result << c;
    return result;
}

} // namespace platform
