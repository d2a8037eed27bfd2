#pragma once

#include "codeintel/LspTypes.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <vector>

class frmDocument;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace codeintel {

class CodeIntel;

// Puts edits into a text: from the last to the first, so that the earlier
// ranges stay where they were. The text with "\n" breaks.
QString withEdits(QString text, std::vector<TextEdit> edits);

// Rename Symbol: the new name, a preview of every line that changes across
// the workspace, then the change, one undo step in each document; files
// not open are opened, so that every change can be undone and nothing is
// saved behind the user's back. Documents with unsaved changes take part as
// they are.
class RenameDialog : public QDialog {
    Q_OBJECT
public:
    RenameDialog(CodeIntel& codeIntel, frmDocument& document, const QString& path, TextPosition at,
                 const QString& oldName, QWidget* parent);
    // A question still open is withdrawn: its answer must not come here.
    ~RenameDialog() override;

    QLineEdit* newName() const { return edit; }
    QListWidget* preview() const { return list; }
    QPushButton* previewButton() const { return previewCommand; }
    QPushButton* applyButton() const { return applyCommand; }

signals:
    // The preview shows clangd's answer.
    void previewed();
    // Every change is in.
    void applied();

private:
    void askPreview();
    void apply();
    void applyTo(frmDocument* document, const std::vector<TextEdit>& edits);
    void finishIfDone();

    CodeIntel& ci;
    QPointer<frmDocument> origin;
    QString path;
    TextPosition at;
    QString oldName;
    QLineEdit* edit;
    QListWidget* list;
    QPushButton* previewCommand;
    QPushButton* applyCommand;
    std::vector<FileEdits> changes;
    // Each open document's version the preview was made from.
    QHash<QString, int> versions;
    int requestId = 0;
    int waitingFor = 0; // documents still loading before their edits
};

} // namespace codeintel
