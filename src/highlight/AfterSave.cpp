#include "highlight/AfterSave.h"

namespace highlight {

void recolourSavedDocument(const std::shared_ptr<SavedDocument>& document,
                           const QString& syntaxPath) {
    SyntaxDefinition syntax;
    syntax.LoadSyntaxFile(syntaxPath);
    auto highlighter = std::make_shared<RtfHighlighter>(syntax, programHighlightColours());
    auto started = std::make_shared<bool>(false);
    document->recolourByParts(
        [document, highlighter, started](const QString& rtf) {
            if (*started)
                return highlighter->HighlightMore(rtf);
            *started = true;
            return highlighter->Highlight(rtf, document.get());
        },
        [document, highlighter] {
            // A caption the user's next save gave the window meanwhile stays.
            if (document->caption() == highlighter->workingCaption())
                document->setCaption(highlighter->savedCaption());
        });
}

} // namespace highlight
