#include "documents/frmDocument.h"

#include "documents/DocumentFiles.h"
#include "documents/DocumentNames.h"
#include "editor/LanguageModes.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "platform/Dialogs.h"

#include <QCloseEvent>

namespace {
QFont documentFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(9.75);
    return font;
}
} // namespace

frmDocument::frmDocument(QWidget* parent) : QMdiSubWindow(parent), code(new srcText(this)) {
    setObjectName(QStringLiteral("frmDocument"));
    setAttribute(Qt::WA_DeleteOnClose);
    code->setObjectName(QStringLiteral("code"));
    code->setBoxFont(documentFont());
    code->setMode(6);
    code->setColour_Keyword(0xFF0000);
    setWidget(code);
    // Every change of the text counts, whether typed, pasted or undone; the
    // box reports them all, and caret moves not at all.
    connect(code->RTFBox(), &editor::RichTextBox::Change, this, &frmDocument::code_Change);
}

void frmDocument::LoadFile(const QString& path) {
    withoutMarking([&] {
        code->LoadFile(path, 1);
        const int mode = editor::languageModeForFile(path);
        if (mode >= 0)
            code->ColourDocument(mode);
    });
}

void frmDocument::code_Change() {
    if (!quiet)
        bDirty = true;
}

void frmDocument::closeEvent(QCloseEvent* event) {
    if (Form_Unload())
        QMdiSubWindow::closeEvent(event);
    else
        event->ignore();
}

// A window whose changes the user wanted kept stays open until they are on
// disk: a cancelled dialog or a failed save keeps it.
bool frmDocument::Form_Unload() {
    if (!bDirty)
        return true;
    const QString caption = windowTitle();
    const platform::MsgResult answer = platform::dialogs().messageBox(
        this,
        QStringLiteral("Would you like to save changes made to ") + caption + QStringLiteral("?"),
        platform::MsgButtons::YesNo, platform::MsgIcon::None, QStringLiteral("Save Changes?"));
    if (answer != platform::MsgResult::Yes)
        return true;
    if (!documents::isUntitledCaption(caption))
        return documents::saveDocument(*this, caption);
    const QString name =
        documents::askSaveName(this, QStringLiteral("Save"), documents::kAllFilesFilter);
    return !name.isEmpty() && documents::saveDocument(*this, name);
}
