#include "documents/DocumentCommands.h"

#include "documents/DocumentFiles.h"
#include "documents/DocumentNames.h"
#include "documents/frmDocument.h"
#include "editor/srcText.h"
#include "highlight/EditorAfterSave.h"
#include "mainwindow/frmMain.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

#include <QMdiArea>
#include <QPrinter>

DocumentCommands::DocumentCommands(frmMain& main) : QObject(&main), main(main) {}

DocumentCommands::~DocumentCommands() = default;

frmDocument* DocumentCommands::activeDocument() const {
    QMdiSubWindow* active = main.mdiArea()->currentSubWindow();
    if (!active || active->objectName() == QLatin1String("frmOut") ||
        active->objectName() == QLatin1String("frmFnF"))
        return nullptr;
    return qobject_cast<frmDocument*>(active);
}

frmDocument* DocumentCommands::NewDocument() {
    ++documentCounter;
    auto* document = new frmDocument;
    document->setWindowTitle(documents::untitledCaption(documentCounter));
    connect(document->code, &srcText::SelChange, this, [this] { main.statusLineDirty = true; });
    main.mdiArea()->addSubWindow(document);
    // A new window takes three quarters of the frame, as the frame's default
    // placement does; the editor itself has no natural size.
    const QSize area = main.mdiArea()->viewport()->size();
    document->resize(qMax(area.width() * 3 / 4, 320), qMax(area.height() * 3 / 4, 200));
    document->show();
    main.mdiArea()->setActiveSubWindow(document);
    main.statusLineDirty = true;
    return document;
}

void DocumentCommands::OpenDocument(const QString& path) {
    frmDocument* document = NewDocument();
    document->setWindowTitle(documents::loadingCaption(path));
    document->LoadFile(path);
    document->setWindowTitle(path);
    if (main.PendingCaretPos != 0) {
        document->code->setSelStart(main.PendingCaretPos);
        main.PendingCaretPos = 0;
    }
}

void DocumentCommands::mnuFileOpen_Click() {
    const QString path = documents::askOpenName(&main);
    if (!path.isEmpty())
        OpenDocument(path);
}

void DocumentCommands::mnuFileClose_Click() {
    if (QMdiSubWindow* active = main.mdiArea()->currentSubWindow())
        active->close();
}

void DocumentCommands::mnuFileSave_Click() {
    frmDocument* document = activeDocument();
    if (!document)
        return;
    const QString caption = document->windowTitle();
    if (documents::isUntitledCaption(caption))
        saveThroughDialog(*document, QStringLiteral("Save"));
    else
        documents::saveDocument(*document, caption);
}

void DocumentCommands::mnuFileSaveAs_Click() {
    if (frmDocument* document = activeDocument())
        saveThroughDialog(*document, QStringLiteral("Save As"));
}

void DocumentCommands::saveThroughDialog(frmDocument& document, const QString& title) {
    const QString path = documents::askSaveName(&main, title, documents::kSourceFilter);
    if (path.isEmpty() || !documents::saveDocument(document, path))
        return;
    document.setWindowTitle(path);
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
    platform::dialogs().pageSetupDialog(&main, &documentPrinter(), QStringLiteral("Page Setup"));
}

// Prints in the editor's colours; a selection prints alone, as the editor's
// print operation does.
void DocumentCommands::mnuFilePrint_Click() {
    frmDocument* document = activeDocument();
    if (!document || !platform::dialogs().printDialog(&main, &documentPrinter()))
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

bool DocumentCommands::activeDocumentLine(int* line) const {
    const frmDocument* document = activeDocument();
    if (!document)
        return false;
    *line = document->code->CurrentLine();
    return true;
}
