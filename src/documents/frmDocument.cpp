#include "documents/frmDocument.h"

#include "documents/DocumentFiles.h"
#include "documents/DocumentNames.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "platform/Dialogs.h"
#include "platform/FixedWidthFont.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>

frmDocument::frmDocument(QWidget* parent) : QMdiSubWindow(parent), code(new srcText(this)) {
    setObjectName(QStringLiteral("frmDocument"));
    setAttribute(Qt::WA_DeleteOnClose);
    code->setObjectName(QStringLiteral("code"));
    code->setBoxFont(platform::fixedWidthFont(QStringLiteral("Courier New"), 9.75));
    code->setMode(editor::LanguageMode::C);
    code->setColour_Keyword(0xFF0000);
    setWidget(code);
    // A screen reader names the editor by its document.
    connect(this, &QWidget::windowTitleChanged, this, [this](const QString& caption) {
        code->setAccessibleName(caption);
        code->RTFBox()->setAccessibleName(caption);
    });
    // Every change of the text counts, whether typed, pasted or undone; the
    // box reports them all, and caret moves not at all.
    connect(code->RTFBox(), &editor::RichTextBox::Change, this, &frmDocument::code_Change);
    // Whoever names the window, the mark stays as long as the text differs.
    connect(this, &QWidget::windowTitleChanged, this, [this](const QString& title) {
        const QString shown = documents::markedCaption(title, bDirty);
        if (shown != title)
            setWindowTitle(shown);
    });
    noteTextSaved();
    // Checked once the activation is over, never inside it: the question is
    // a window of its own.
    connect(this, &QMdiSubWindow::aboutToActivate, this,
            [this] { QTimer::singleShot(0, this, &frmDocument::checkDisk); });
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive && mdiArea() &&
                    mdiArea()->currentSubWindow() == this)
                    QTimer::singleShot(0, this, &frmDocument::checkDisk);
            });
}

bool frmDocument::LoadFile(const QString& path, std::function<void()> loaded) {
    // Connected first: a small file is done before LoadFile returns. The
    // editor colours it in the mode its name picks.
    const auto whenDone = connect(
        code, &srcText::PassEnded, this,
        [this, loaded] {
            noteTextSaved();
            if (loaded)
                loaded();
        },
        Qt::SingleShotConnection);
    bool read = false;
    withoutMarking([&] { read = code->LoadFile(path, editor::FileType::Text); });
    if (!read) {
        disconnect(whenDone);
        return false;
    }
    knownPath = path;
    knownStamp = declinedStamp = platform::fileStamp(path);
    tellKeywordRefusal();
    return true;
}

// A keyword file too large to be a list is left out; told once per program
// run and file.
void frmDocument::tellKeywordRefusal() {
    static QSet<QString> told;
    const QString refusal = code->KeywordFileRefusal();
    if (refusal.isEmpty() || told.contains(refusal))
        return;
    told.insert(refusal);
    platform::dialogs().messageBox(this, refusal, platform::MsgButtons::OK,
                                   platform::MsgIcon::Exclamation, QStringLiteral("Keyword File"));
}

bool frmDocument::changedOnDisk() const {
    if (knownPath.isEmpty())
        return false;
    const platform::FileStamp now = platform::fileStamp(knownPath);
    // A file deleted meanwhile is simply made again by the next save.
    return now.exists && now != knownStamp;
}

void frmDocument::noteSaved(const QString& path) {
    knownPath = path;
    knownStamp = declinedStamp = platform::fileStamp(path);
    // What is typed next is a change of its own, which an undo takes back to
    // the saved text.
    code->RTFBox()->endTypingStep();
    noteTextSaved();
}

namespace {
// Line by line: no copy of a large text at once.
size_t textHash(const QTextDocument& text) {
    size_t hash = 0;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
        hash = qHashMulti(hash, block.text());
    return hash;
}
} // namespace

// With no undo steps the text is the one the steps start from, so only a
// save after edits needs the text itself to tell.
void frmDocument::noteTextSaved() {
    const QTextDocument& text = *code->RTFBox()->document();
    savedUndoSteps = text.availableUndoSteps();
    savedLength = text.characterCount();
    savedHash = savedUndoSteps == 0 ? 0 : textHash(text);
    setDirty(false);
}

bool frmDocument::differsFromSaved() const {
    const QTextDocument& text = *code->RTFBox()->document();
    if (text.availableUndoSteps() != savedUndoSteps || text.characterCount() != savedLength)
        return true;
    return savedUndoSteps != 0 && textHash(text) != savedHash;
}

void frmDocument::setDirty(bool dirty) {
    bDirty = dirty;
    const QString shown = documents::markedCaption(windowTitle(), dirty);
    if (shown != windowTitle())
        setWindowTitle(shown);
}

void frmDocument::checkDisk() {
    if (checkingDisk || bDirty || !changedOnDisk())
        return;
    const platform::FileStamp now = platform::fileStamp(knownPath);
    if (now == declinedStamp)
        return;
    checkingDisk = true;
    const platform::MsgResult answer = platform::dialogs().messageBox(
        this,
        knownPath + QStringLiteral("\n\nThis file has been changed by another program.\n\n"
                                   "Would you like to reload it?"),
        platform::MsgButtons::YesNo, platform::MsgIcon::Question, QStringLiteral("File Changed"));
    const int caret = code->SelStart();
    const auto caretBack = [this, caret] {
        code->setSelStart(std::min(caret, code->CharacterCount()));
    };
    if (answer == platform::MsgResult::Yes && !bDirty && !LoadFile(knownPath, caretBack))
        documents::reportOpenFailure(this, knownPath, code->LastFileError());
    // Asked once for this state of the file, whatever came of it.
    declinedStamp = now;
    checkingDisk = false;
}

void frmDocument::code_Change() {
    if (!quiet)
        setDirty(differsFromSaved());
}

void frmDocument::closeEvent(QCloseEvent* event) {
    if (Form_Unload())
        QMdiSubWindow::closeEvent(event);
    else
        event->ignore();
}

// A window whose changes the user wanted kept stays open until they are on
// disk: Escape at the question, a cancelled dialog or a failed save keeps it.
bool frmDocument::Form_Unload() {
    if (!bDirty)
        return true;
    // At Exit each changed window asks in turn: show the one that asks.
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
    const QString caption = documents::captionPath(windowTitle());
    const platform::MsgResult answer = platform::dialogs().messageBox(
        this,
        QStringLiteral("Would you like to save changes made to ") + caption + QStringLiteral("?"),
        platform::MsgButtons::SaveDontSaveCancel, platform::MsgIcon::None,
        QStringLiteral("Save Changes?"));
    if (answer == platform::MsgResult::No)
        return true;
    if (answer != platform::MsgResult::Yes)
        return false;
    if (!documents::isUntitledCaption(caption))
        return documents::saveDocument(*this, caption);
    const QString name =
        documents::askSaveName(this, QStringLiteral("Save"), documents::kAllFilesFilter);
    return !name.isEmpty() && documents::saveDocument(*this, name);
}
