#pragma once

#include <QObject>

class QPlainTextEdit;

namespace editor {

// Tab stops of a text view every tabWidth() widths of its font's blank, so
// that code indented and aligned with tabs lines up as it was written. They
// follow the view's font (a zoom, a font of the options); after a new tab
// width, apply() sets them again.
class TabStops : public QObject {
public:
    explicit TabStops(QPlainTextEdit& view);
    void apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit& view;
};

} // namespace editor
