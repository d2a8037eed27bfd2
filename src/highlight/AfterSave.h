#pragma once

#include "highlight/RtfHighlighter.h"

#include <functional>
#include <memory>

namespace highlight {

// A document just saved under a C name: its window's caption and its
// editor's colours, which take RTF a stretch of lines at a time.
class SavedDocument : public CaptionHolder {
public:
    using Part = std::function<std::optional<QString>(const QString& rtf)>;
    // Hands `part` the RTF of the text a stretch of whole lines at a time, in
    // order, and gives the text the colours of what it answers (none leaves
    // them); `ended` runs when that is over, now or later.
    virtual void recolourByParts(Part part, std::function<void()> ended) = 0;
};

// Re-colours the document once from the syntax file, in the program's
// highlighter colours, and gives its window back the caption it had. A
// missing syntax file colours every word plainly.
void recolourSavedDocument(const std::shared_ptr<SavedDocument>& document,
                           const QString& syntaxPath);

} // namespace highlight
