#pragma once

#include <QList>
#include <QTextEdit>
#include <array>

class QPlainTextEdit;

namespace editor {

// Marks drawn over a text view that are no part of the document: they never
// touch its formats, its undo stack or its modified state. Each layer is set
// on its own; the view shows them all, earlier layers under later ones.
enum class SelectionLayer {
    CurrentLine,
    SearchHits,
    Braces,
    Diagnostics,
    Count,
};

class SelectionLayers {
public:
    explicit SelectionLayers(QPlainTextEdit& view) : view(view) {}

    void set(SelectionLayer layer, QList<QTextEdit::ExtraSelection> selections);
    void clear(SelectionLayer layer) { set(layer, {}); }
    const QList<QTextEdit::ExtraSelection>& get(SelectionLayer layer) const {
        return layers[static_cast<size_t>(layer)];
    }

private:
    QPlainTextEdit& view;
    std::array<QList<QTextEdit::ExtraSelection>, static_cast<size_t>(SelectionLayer::Count)> layers;
};

} // namespace editor
