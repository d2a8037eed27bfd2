#pragma once

#include <QString>

class QWidget;
class srcText;

namespace highlight {

// The after-save re-colouring of a document window's editor. The editor
// keeps its language mode, selection, scroll position and saved state.
void recolourAfterSave(QWidget& window, srcText& code, const QString& syntaxPath);

} // namespace highlight
