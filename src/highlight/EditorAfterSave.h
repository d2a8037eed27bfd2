#pragma once

#include <QString>

class QWidget;
class srcText;

namespace highlight {

// The after-save re-colouring of a document window's editor, in a pass of
// the editor (a large text is done after this returns). The editor keeps its
// text, language mode, selection, scroll position and saved state.
void recolourAfterSave(QWidget& window, srcText& code, const QString& syntaxPath);

} // namespace highlight
