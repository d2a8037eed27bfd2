#pragma once

#include "highlight/RtfHighlighter.h"

namespace highlight {

// A document just saved under a C name: its window's caption and its
// editor's RTF.
class SavedDocument : public CaptionHolder {
public:
    virtual QString textRtf() const = 0;
    virtual void setTextRtf(const QString& rtf) = 0;
};

// Re-colours the document once from the syntax file, in the program's
// highlighter colours, and gives its window back the caption it had. A
// missing syntax file colours every word plainly.
void recolourSavedDocument(SavedDocument& document, const QString& syntaxPath);

} // namespace highlight
