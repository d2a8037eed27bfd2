#pragma once

#include <QList>
#include <QString>

class frmDocument;

namespace documents {

// The open documents, as the other commands see them.
class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    // The window showing the file, made active, else a new one on it; with
    // caretPos not 0 the caret goes there and its line is shown.
    virtual frmDocument* OpenDocument(const QString& path, int caretPos = 0) = 0;
    // The same, the caret at the start of the line (from 1; the last line
    // when there are fewer), shown a third down with the keyboard in it.
    virtual frmDocument* openAtLine(const QString& path, int line) = 0;
    // The document window showing that file under any of its names; null
    // when none does.
    virtual frmDocument* documentShowing(const QString& path) const = 0;
    // The active child when it is a document window; null with no child or
    // with a Find in Files window active.
    virtual frmDocument* activeDocument() const = 0;
    virtual QList<frmDocument*> openDocuments() const = 0;
};

} // namespace documents
