#pragma once

#include "documents/DocumentHost.h"

#include <QObject>
#include <QString>
#include <memory>

class frmDocument;
class QPrinter;

namespace commands {
class CommandRegistry;
}
namespace documents {
class DocumentFrame;
class MaximizedDocuments;
} // namespace documents

// The document windows and the File and Edit commands on them.
class DocumentCommands : public QObject, public documents::DocumentHost {
    Q_OBJECT
public:
    explicit DocumentCommands(documents::DocumentFrame& frame, QObject* parent = nullptr);
    ~DocumentCommands() override;

    // The new window, which is also the active child.
    frmDocument* NewDocument();
    frmDocument* OpenDocument(const QString& path, int caretPos = 0) override;
    frmDocument* openAtLine(const QString& path, int line) override;
    frmDocument* documentShowing(const QString& path) const override;
    frmDocument* activeDocument() const override;
    QList<frmDocument*> openDocuments() const override;

    // Adds the File and Edit commands carried out here, and from now on
    // reports whether a document window is the active child.
    void registerCommands(commands::CommandRegistry& registry);

    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileClose_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFilePageSetup_Click();
    void mnuFilePrint_Click();
    void mnuEditUndo_Click();
    void mnuEditRedo_Click();
    void mnuEditCut_Click();
    void mnuEditCopy_Click();
    void mnuEditPaste_Click();
    // The editor's own redo, on a key of its own: the menu's Redo has no
    // action.
    void editorRedo();
    // Go to Line on the active document; the dialog does not block.
    void mnuEditGoToLine_Click();

    // Whether document windows are shown maximized, as the user left them.
    bool documentsMaximized() const;
    void setDocumentsMaximized(bool on);

    // The 1-based caret line of the active document window; false when the
    // active child is not a document window.
    bool activeDocumentLine(int* line) const;
    // "Ln 1105, Col 10" for the caret of the active document window; empty
    // when the active child is not one.
    QString activeCaretPlace() const;
    // The encoding the active document window saves in ("UTF-16LE"); empty
    // when the active child is not a document window.
    QString activeDocumentEncoding() const;

signals:
    // A new document window, before it is shown.
    void documentCreated(frmDocument& document);
    // A file was opened (in a new window or the one showing it), or saved
    // under a new name.
    void fileOpened(const QString& path);

private:
    // Saves under a name from the dialog; the caption follows only a save
    // that worked.
    void saveThroughDialog(frmDocument& document, const QString& title);
    // The highlighter's re-colouring of C names after a save through the
    // dialog.
    void RecolourAfterSave(frmDocument& document);
    // Made on first use: setting up a printer asks the print system, which
    // the start need not wait for.
    QPrinter& documentPrinter();

    documents::DocumentFrame& frame;
    documents::MaximizedDocuments* maximizedDocuments;
    // Windows made so far; the number in an untitled caption, never reused.
    int documentCounter = 0;
    // Kept between prints, so the page set-up applies to the next print.
    std::unique_ptr<QPrinter> printer;
};
