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

// Saves the document's text to path; afterwards the document is not dirty.
// A write-protected file is refused with that reason, nothing asked. A
// failure is shown to the user with the file and the reason, and leaves the
// file on disk as it was. Before writing it asks when the file was changed
// by another program since this document read or wrote it, and when a file
// read in the 8-bit code page now holds characters that page lacks (to write
// UTF-8 instead); answering No or Escape saves nothing.
bool saveDocument(frmDocument& document, const QString& path);

// "Unable to open" with the file and the reason.
void reportOpenFailure(QWidget* parent, const QString& path, const QString& reason);

} // namespace documents
