#include "documents/DocumentCommands.h"

#include "mainwindow/frmMain.h"

// The document windows come with their own change; until then the commands
// have nothing to act on.
DocumentCommands::DocumentCommands(frmMain& main) : QObject(&main), main(main) {}

void DocumentCommands::NewDocument() {}
void DocumentCommands::OpenDocument(const QString&) {}
void DocumentCommands::mnuFileOpen_Click() {}
void DocumentCommands::mnuFileClose_Click() {}
void DocumentCommands::mnuFileSave_Click() {}
void DocumentCommands::mnuFileSaveAs_Click() {}
void DocumentCommands::mnuFilePageSetup_Click() {}
void DocumentCommands::mnuFilePrint_Click() {}
void DocumentCommands::mnuEditUndo_Click() {}
void DocumentCommands::mnuEditRedo_Click() {}
void DocumentCommands::mnuEditCut_Click() {}
void DocumentCommands::mnuEditCopy_Click() {}
void DocumentCommands::mnuEditPaste_Click() {}
bool DocumentCommands::activeDocumentLine(int*) const {
    return false;
}
