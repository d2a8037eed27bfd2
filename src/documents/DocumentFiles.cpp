#include "documents/DocumentFiles.h"

#include "documents/frmDocument.h"
#include "editor/LanguageModes.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "platform/DialogFolders.h"
#include "platform/Dialogs.h"
#include "platform/WriteProtection.h"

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
    request.initialDir = platform::dialogStartFolder();
    const platform::FileDialogResult result = platform::dialogs().openFile(parent, request);
    platform::rememberDialogFolder(result);
    return chosenName(result);
}

QString askSaveName(QWidget* parent, const QString& title, const QString& filter) {
    platform::FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.initialDir = platform::dialogStartFolder();
    const platform::FileDialogResult result = platform::dialogs().saveFile(parent, request);
    platform::rememberDialogFolder(result);
    return chosenName(result);
}

namespace {

bool userAgrees(frmDocument& document, const QString& text, const QString& title) {
    return platform::dialogs().messageBox(&document, text, platform::MsgButtons::YesNoEscapeCancel,
                                          platform::MsgIcon::Exclamation,
                                          title) == platform::MsgResult::Yes;
}

} // namespace

bool saveDocument(frmDocument& document, const QString& path) {
    // A write-protected file is kept as its owner meant, even where the
    // folder would let a new file take its place.
    if (platform::isWriteProtected(path)) {
        platform::dialogs().messageBox(
            &document,
            QStringLiteral("Unable to save ") + path +
                QStringLiteral(": the file is read-only.\n\nSave As saves the text under "
                               "another name."),
            platform::MsgButtons::OK, platform::MsgIcon::Critical, QStringLiteral("Save Failed"));
        return false;
    }
    if (path == document.diskPath() && document.changedOnDisk() &&
        !userAgrees(document,
                    path +
                        QStringLiteral("\n\nThis file has been changed by another program "
                                       "since it was last opened or saved here.\n\nSave anyway and "
                                       "replace those changes?"),
                    QStringLiteral("File Changed")))
        return false;
    editor::RichTextBox& box = *document.code->RTFBox();
    if (!box.savesInItsEncoding()) {
        if (!userAgrees(document,
                        path + QStringLiteral("\n\nThis file was read in the 8-bit code page "
                                              "(Windows-1252), which has no place for some of "
                                              "the characters it now holds.\n\nSave it in "
                                              "UTF-8 instead?"),
                        QStringLiteral("Save as UTF-8?")))
            return false;
        box.saveAsUtf8();
    }
    if (document.code->SaveFile(path, editor::FileType::Text)) {
        document.noteSaved(path);
        return true;
    }
    platform::dialogs().messageBox(&document,
                                   QStringLiteral("Unable to save ") + path +
                                       QStringLiteral(".\n\n") + document.code->LastFileError(),
                                   platform::MsgButtons::OK, platform::MsgIcon::Critical,
                                   QStringLiteral("Save Failed"));
    return false;
}

void reportOpenFailure(QWidget* parent, const QString& path, const QString& reason) {
    platform::dialogs().messageBox(
        parent, QStringLiteral("Unable to open ") + path + QStringLiteral(".\n\n") + reason,
        platform::MsgButtons::OK, platform::MsgIcon::Critical, QStringLiteral("Open Failed"));
}

} // namespace documents
