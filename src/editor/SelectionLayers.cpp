/*
 * Stores each layer's marks and passes the view all of them joined in enum order, because
 * setExtraSelections replaces the whole list.
 */
#include "editor/SelectionLayers.h"

#include <QPlainTextEdit>

namespace editor {

void SelectionLayers::set(SelectionLayer layer, QList<QTextEdit::ExtraSelection> selections) {
    auto& slot = layers[static_cast<size_t>(layer)];
    // Clearing an empty layer leaves the view alone.
    if (slot.isEmpty() && selections.isEmpty())
        return;
    slot = std::move(selections);
    QList<QTextEdit::ExtraSelection> all;
    for (const auto& l : layers)
        all += l;
    view.setExtraSelections(all);
}

} // namespace editor
