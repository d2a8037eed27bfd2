#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class frmDocument;

namespace codeintel {

class CodeIntel;
class Diagnostics;
class Navigation;

// What the mouse does over a C document: Ctrl+click goes to the definition
// of what was clicked; resting on a name shows the diagnostics there and
// clangd's hover (the declaration and its comment) as a tooltip.
class EditorHooks : public QObject {
    Q_OBJECT
public:
    EditorHooks(CodeIntel& codeIntel, Navigation& navigation, const Diagnostics& diagnostics,
                QObject* parent = nullptr);

signals:
    // A tooltip was shown with this text.
    void tipShown(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(frmDocument* document);
    frmDocument* documentOf(QObject* viewport) const;
    void hover(frmDocument* document, const QPoint& local, const QPoint& global);

    CodeIntel& ci;
    Navigation& navigation;
    const Diagnostics& diagnostics;
    int requestId = 0;
};

} // namespace codeintel
