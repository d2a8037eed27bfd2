#pragma once

#include <QList>
#include <QString>

class frmDocument;

namespace documents {

// The open documents, as the other commands see them.
class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    // A new window on the file, its caret at caretPos when that is not 0.
    virtual frmDocument* OpenDocument(const QString& path, int caretPos = 0) = 0;
    // The window showing the file, made active, else a new one on it; the
    // caret at the start of the line (from 1; the last line when there are
    // fewer).
    virtual frmDocument* openAtLine(const QString& path, int line) = 0;
    // The active child when it is a document window; null with no child or
    // with a Find in Files window active.
    virtual frmDocument* activeDocument() const = 0;
    virtual QList<frmDocument*> openDocuments() const = 0;
};

} // namespace documents
