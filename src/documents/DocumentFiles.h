#pragma once

#include <QString>

class QWidget;
class frmDocument;

// The file dialogs and saving shared by the File commands and the close
// prompt.
namespace documents {

inline const QString kSourceFilter =
    QStringLiteral("Source Files (*.c, *.h)|*.c;*.h|All Files (*.*)|*.*");
inline const QString kAllFilesFilter = QStringLiteral("All Files (*.*)|*.*");

// The chosen name, empty when the dialog was cancelled.
QString askOpenName(QWidget* parent);
QString askSaveName(QWidget* parent, const QString& title, const QString& filter);

// Saves the document's text to path. A failure is shown to the user with the
// file and the reason, and leaves the file on disk as it was.
bool saveDocument(frmDocument& document, const QString& path);

} // namespace documents
