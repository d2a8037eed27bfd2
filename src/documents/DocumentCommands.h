#pragma once

#include <QObject>
#include <QString>
#include <memory>

class frmMain;
class frmDocument;
class QPrinter;

// The document windows and the File and Edit commands on them.
class DocumentCommands : public QObject {
    Q_OBJECT
public:
    explicit DocumentCommands(frmMain& main);
    ~DocumentCommands() override;

    // The new window, which is also the active child.
    frmDocument* NewDocument();
    void OpenDocument(const QString& path);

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

    // The 1-based caret line of the active document window; false when the
    // active child is not a document window.
    bool activeDocumentLine(int* line) const;

    // The active child when it is a document window; null with no child or
    // with a Find in Files window active.
    frmDocument* activeDocument() const;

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

    frmMain& main;
    // Windows made so far; the number in an untitled caption, never reused.
    int documentCounter = 0;
    // Kept between prints, so the page set-up applies to the next print.
    std::unique_ptr<QPrinter> printer;
};
