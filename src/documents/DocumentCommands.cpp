#include "documents/DocumentCommands.h"

#include "commands/CommandTable.h"
#include "documents/CaretPlace.h"
#include "documents/DocumentFiles.h"
#include "documents/DocumentFrame.h"
#include "documents/DocumentNames.h"
#include "documents/DocumentPlace.h"
#include "documents/MaximizedDocuments.h"
#include "documents/frmDocument.h"
#include "documents/frmGoToLine.h"
#include "editor/LanguageModes.h"
#include "editor/RichTextBox.h"
#include "editor/TabWidth.h"
#include "editor/srcText.h"
#include "highlight/EditorAfterSave.h"
#include "platform/Dialogs.h"
#include "platform/FileIdentity.h"
#include "platform/ProgramFolder.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"

#include <QMdiArea>
#include <QPointer>
#include <QPrinter>

DocumentCommands::DocumentCommands(documents::DocumentFrame& frame, QObject* parent)
    : QObject(parent), frame(frame),
      maximizedDocuments(new documents::MaximizedDocuments(frame.documentArea(), this)) {}

bool DocumentCommands::documentsMaximized() const {
    return maximizedDocuments->documentsMaximized();
}

void DocumentCommands::setDocumentsMaximized(bool on) {
    maximizedDocuments->setDocumentsMaximized(on);
}

DocumentCommands::~DocumentCommands() = default;

void DocumentCommands::registerCommands(commands::CommandRegistry& registry) {
    using commands::EnabledWhen;
    const EnabledWhen always = EnabledWhen::always(), never = EnabledWhen::disabled();
    commands::addCommands<DocumentCommands>(
        registry, *this,
        {
            {"mnuFileNew", "&New", &DocumentCommands::mnuFileNew_Click, always,
             QKeySequence(Qt::CTRL | Qt::Key_N)},
            {"mnuFileOpen", "&Open...", &DocumentCommands::mnuFileOpen_Click, always,
             QKeySequence(Qt::CTRL | Qt::Key_O)},
            {"mnuFileClose", "&Close", &DocumentCommands::mnuFileClose_Click},
            {"mnuFileSave", "&Save", &DocumentCommands::mnuFileSave_Click, always,
             QKeySequence(Qt::CTRL | Qt::Key_S), false},
            {"mnuFileSaveAs", "Save &As...", &DocumentCommands::mnuFileSaveAs_Click},
            {"mnuFileSaveAll", "Save A&ll", nullptr, never},
            {"mnuFilePageSetup", "Page Set&up...", &DocumentCommands::mnuFilePageSetup_Click},
            {"mnuFilePrintPreview", "Print Pre&view", nullptr, never},
            {"mnuFilePrint", "&Print...", &DocumentCommands::mnuFilePrint_Click},
            {"mnuFileSend", "Sen&d...", nullptr, never},
            {"mnuEditUndo", "&Undo", &DocumentCommands::mnuEditUndo_Click},
            {"mnuEditRedo", "&Redo", &DocumentCommands::mnuEditRedo_Click},
            // The editor handles the keys of these three itself.
            {"mnuEditCut", "Cu&t           Ctrl+X", &DocumentCommands::mnuEditCut_Click},
            {"mnuEditCopy", "&Copy        Ctrl+C", &DocumentCommands::mnuEditCopy_Click},
            {"mnuEditPaste", "&Paste       Ctrl+V", &DocumentCommands::mnuEditPaste_Click},
            {"actEditorRedo", "Redo in the Editor", &DocumentCommands::editorRedo, always,
             QKeySequence(Qt::CTRL | Qt::Key_Y)},
            {"mnuEditGoToLine", "&Go to Line...", &DocumentCommands::mnuEditGoToLine_Click,
             EnabledWhen::when(commands::bit(commands::Situation::DocumentActive)),
             QKeySequence(Qt::CTRL | Qt::Key_G)},
        });
    const auto report = [this, &registry] {
        registry.setSituation(commands::Situation::DocumentActive, activeDocument() != nullptr);
    };
    connect(&frame.documentArea(), &QMdiArea::subWindowActivated, this, report);
    report();
}

frmDocument* DocumentCommands::activeDocument() const {
    QMdiSubWindow* active = frame.documentArea().currentSubWindow();
    if (!active || active->objectName() == QLatin1String("frmOut") ||
        active->objectName() == QLatin1String("frmFnF"))
        return nullptr;
    return qobject_cast<frmDocument*>(active);
}

QList<frmDocument*> DocumentCommands::openDocuments() const {
    QList<frmDocument*> windows;
    for (QMdiSubWindow* child : frame.documentArea().subWindowList())
        if (auto* document = qobject_cast<frmDocument*>(child))
            windows << document;
    return windows;
}

frmDocument* DocumentCommands::NewDocument() {
    ++documentCounter;
    auto* document = new frmDocument;
    document->setWindowTitle(documents::untitledCaption(documentCounter));
    connect(document->code, &srcText::SelChange, this,
            [this] { frame.documentSelectionChanged(); });
    emit documentCreated(*document);
    QMdiArea& area = frame.documentArea();
    area.addSubWindow(document);
    maximizedDocuments->follow(*document);
    // A new window takes three quarters of the frame, as the frame's default
    // placement does; the editor itself has no natural size.
    const QSize size = area.viewport()->size();
    document->resize(qMax(size.width() * 3 / 4, 320), qMax(size.height() * 3 / 4, 200));
    document->show();
    area.setActiveSubWindow(document);
    frame.documentSelectionChanged();
    return document;
}

frmDocument* DocumentCommands::documentShowing(const QString& path) const {
    for (frmDocument* open : openDocuments()) {
        const QString shown = documents::captionPath(open->windowTitle());
        if (!documents::isUntitledCaption(shown) && platform::sameFile(shown, path))
            return open;
    }
    return nullptr;
}

// A file has one window: opening it again goes to the window showing it. A
// path that is not there opens as an empty document that a save creates; a
// file that is there but cannot be read opens no window at all, so no save
// can write an empty text over it.
frmDocument* DocumentCommands::OpenDocument(const QString& path, int caretPos) {
    if (frmDocument* open = documentShowing(path)) {
        if (caretPos != 0)
            documents::showPosition(*open, caretPos);
        else
            frame.documentArea().setActiveSubWindow(open);
        emit fileOpened(path);
        return open;
    }
    QString problem = platform::regularFileProblem(path);
    if (!problem.isEmpty()) {
        documents::reportOpenFailure(&frame.dialogParent(), path, problem);
        return nullptr;
    }
    frmDocument* document = NewDocument();
    document->setWindowTitle(documents::loadingCaption(path));
    const auto shown = [document, path] {
        if (document->windowTitle() == documents::loadingCaption(path)) // not saved as another
            document->setWindowTitle(path);
    };
    if (!document->LoadFile(path, shown)) {
        if (!(problem = platform::regularFileProblem(path)).isEmpty()) {
            documents::reportOpenFailure(&frame.dialogParent(), path, problem);
            delete document;
            return nullptr;
        }
        shown();
    }
    emit fileOpened(path);
    if (caretPos != 0)
        documents::showPosition(*document, caretPos);
    return document;
}

frmDocument* DocumentCommands::openAtLine(const QString& path, int line) {
    frmDocument* document = OpenDocument(path);
    if (document)
        documents::showLine(*document, line);
    return document;
}

void DocumentCommands::mnuFileNew_Click() {
    NewDocument();
}

void DocumentCommands::mnuFileOpen_Click() {
    const QString path = documents::askOpenName(&frame.dialogParent());
    if (!path.isEmpty())
        OpenDocument(path);
}

void DocumentCommands::mnuFileClose_Click() {
    if (QMdiSubWindow* active = frame.documentArea().currentSubWindow())
        active->close();
}

void DocumentCommands::mnuFileSave_Click() {
    frmDocument* document = activeDocument();
    if (!document)
        return;
    const QString caption = documents::captionPath(document->windowTitle());
    if (documents::isUntitledCaption(caption))
        saveThroughDialog(*document, QStringLiteral("Save"));
    else
        documents::saveDocument(*document, caption);
}

void DocumentCommands::mnuFileSaveAs_Click() {
    if (frmDocument* document = activeDocument())
        saveThroughDialog(*document, QStringLiteral("Save As"));
}

// A file has one window: saved under the name of a file another window
// shows, this one takes its place; that window goes, unless it holds changes
// of its own, which a save would leave no file to go back to.
void DocumentCommands::saveThroughDialog(frmDocument& document, const QString& title) {
    const QString path =
        documents::askSaveName(&frame.dialogParent(), title, documents::kSourceFilter);
    if (path.isEmpty())
        return;
    QPointer<frmDocument> other = documentShowing(path);
    if (other == &document)
        other = nullptr;
    if (other && other->bDirty) {
        platform::dialogs().messageBox(
            &document,
            QStringLiteral("Unable to save ") + path +
                QStringLiteral(": it is open in another window, with changes not saved "
                               "there.\n\nSave or close that window first, or choose another "
                               "name."),
            platform::MsgButtons::OK, platform::MsgIcon::Critical, QStringLiteral("Save Failed"));
        return;
    }
    if (!documents::saveDocument(document, path))
        return;
    if (other)
        other->close();
    document.setWindowTitle(path);
    // The colours of the mode the new name picks, before the step after the
    // save colours a C name once more.
    const int mode = editor::languageModeForFile(path);
    const int wanted = mode < 0 ? editor::modeNumber(editor::LanguageMode::PlainText) : mode;
    if (document.code->Mode() != wanted)
        document.withoutMarking([&] { document.code->ColourDocument(wanted); });
    emit fileOpened(path);
    RecolourAfterSave(document);
}

void DocumentCommands::RecolourAfterSave(frmDocument& document) {
    if (!documents::isHighlightedCName(document.windowTitle()))
        return;
    document.withoutMarking([&] {
        highlight::recolourAfterSave(document, *document.code,
                                     platform::programFile(QStringLiteral("tarnwix.stx")));
    });
}

QPrinter& DocumentCommands::documentPrinter() {
    if (!printer)
        printer = std::make_unique<QPrinter>();
    return *printer;
}

void DocumentCommands::mnuFilePageSetup_Click() {
    platform::dialogs().pageSetupDialog(&frame.dialogParent(), &documentPrinter(),
                                        QStringLiteral("Page Setup"));
}

// Prints in the editor's colours; a selection prints alone, as the editor's
// print operation does.
void DocumentCommands::mnuFilePrint_Click() {
    frmDocument* document = activeDocument();
    if (!document || !platform::dialogs().printDialog(&frame.dialogParent(), &documentPrinter()))
        return;
    printer->setDocName(document->windowTitle());
    document->code->SelPrint(printer.get());
}

void DocumentCommands::mnuEditUndo_Click() {
    if (frmDocument* document = activeDocument())
        document->code->Undo();
}

// The menu's Redo has no action; the box's own redo key still works.
void DocumentCommands::mnuEditRedo_Click() {}

void DocumentCommands::editorRedo() {
    if (frmDocument* document = activeDocument())
        document->code->Redo();
}

void DocumentCommands::mnuEditCut_Click() {
    if (frmDocument* document = activeDocument())
        document->code->Cut();
}

void DocumentCommands::mnuEditCopy_Click() {
    if (frmDocument* document = activeDocument())
        document->code->Copy();
}

void DocumentCommands::mnuEditPaste_Click() {
    if (frmDocument* document = activeDocument())
        document->code->Paste();
}

void DocumentCommands::mnuEditGoToLine_Click() {
    frmDocument* document = activeDocument();
    if (!document)
        return;
    srcText* code = document->code;
    auto* dialog = new frmGoToLine(code->CurrentLine(), code->LineCount(),
                                   code->RTFBox()->inserting(), &frame.dialogParent());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<frmDocument> target(document);
    connect(dialog, &QDialog::accepted, this, [dialog, target] {
        if (target)
            documents::showLine(*target, dialog->chosenLine());
    });
    dialog->open();
}

QString DocumentCommands::activeCaretPlace() const {
    const frmDocument* document = activeDocument();
    if (!document)
        return QString();
    const editor::RichTextBox& box = *document->code->RTFBox();
    // From the start of the whole line: a very long line is held as several
    // blocks.
    const int caret = box.textCursor().position();
    const int lineStart = box.toDocPos(box.lineIndex(box.lineFromChar(box.fromDocPos(caret))));
    return documents::caretPlaceText(
        document->code->CurrentLine(),
        documents::caretColumn(box.documentText(lineStart, caret), editor::tabWidth()));
}

bool DocumentCommands::activeDocumentLine(int* line) const {
    const frmDocument* document = activeDocument();
    if (!document)
        return false;
    *line = document->code->CurrentLine();
    return true;
}

QString DocumentCommands::activeDocumentEncoding() const {
    const frmDocument* document = activeDocument();
    return document ? platform::encodingName(document->code->RTFBox()->fileEncoding()) : QString();
}
