#include "highlight/AfterSave.h"

namespace highlight {

void recolourSavedDocument(SavedDocument& document, const QString& syntaxPath) {
    SyntaxDefinition syntax;
    syntax.LoadSyntaxFile(syntaxPath);
    RtfHighlighter highlighter(syntax, programHighlightColours());
    const std::optional<QString> coloured = highlighter.Highlight(document.textRtf(), &document);
    if (!coloured)
        return;
    document.setTextRtf(*coloured);
    document.setCaption(highlighter.savedCaption());
}

} // namespace highlight
