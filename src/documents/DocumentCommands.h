#pragma once

#include <QObject>
#include <QString>

class frmMain;

// The document windows and the File and Edit commands on them.
class DocumentCommands : public QObject {
    Q_OBJECT
public:
    explicit DocumentCommands(frmMain& main);

    void NewDocument();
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

private:
    frmMain& main;
};
