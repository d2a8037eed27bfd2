#include "documents/DocumentFiles.h"

#include "documents/frmDocument.h"
#include "editor/srcText.h"
#include "platform/Dialogs.h"

namespace documents {

namespace {
QString chosenName(const platform::FileDialogResult& result) {
    return result.accepted && !result.paths.isEmpty() ? result.paths.first() : QString();
}
} // namespace

QString askOpenName(QWidget* parent) {
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Open");
    request.filter = kSourceFilter;
    return chosenName(platform::dialogs().openFile(parent, request));
}

QString askSaveName(QWidget* parent, const QString& title, const QString& filter) {
    platform::FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    return chosenName(platform::dialogs().saveFile(parent, request));
}

bool saveDocument(frmDocument& document, const QString& path) {
    if (document.code->SaveFile(path, 1))
        return true;
    platform::dialogs().messageBox(&document,
                                   QStringLiteral("Unable to save ") + path +
                                       QStringLiteral(".\n\n") + document.code->LastFileError(),
                                   platform::MsgButtons::OK, platform::MsgIcon::Critical,
                                   QStringLiteral("Save Failed"));
    return false;
}

} // namespace documents
