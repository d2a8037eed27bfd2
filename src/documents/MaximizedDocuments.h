#pragma once

#include <QObject>

class QMdiArea;
class QMdiSubWindow;

namespace documents {

// Keeps documents maximized as the user left them: a document window made
// active while documents are maximized is maximized too, but other child
// windows (the Find in Files dialog and its results) keep their own compact
// size over the maximized document. Restoring the active document ends it.
class MaximizedDocuments : public QObject {
    Q_OBJECT
public:
    MaximizedDocuments(QMdiArea& area, QObject* parent);

    bool documentsMaximized() const { return maximized; }
    // Maximizes the active document now when on.
    void setDocumentsMaximized(bool on);
    // A new document window, to be followed.
    void follow(QMdiSubWindow& document);

private:
    void activated(QMdiSubWindow* window);

    QMdiArea& area;
    bool maximized = false;
};

} // namespace documents
