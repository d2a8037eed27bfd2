#include "editor/WordLookup.h"

namespace editor {

bool colourListedWord(const LineSink& sink, qsizetype start, const QString& word,
                      const KeywordList& blackWords, const KeywordList& blueWords,
                      const EngineColours& colours, LetterCase letterCase) {
    const std::pair<const KeywordList*, qint64> lists[] = {{&blackWords, colours.text},
                                                           {&blueWords, colours.keyword}};
    for (const auto& [list, colour] : lists) {
        if (letterCase == LetterCase::Kept) {
            if (!list->contains(word))
                continue;
            sink.colour(start, word.size(), colour);
            return true;
        }
        const QString spelling = list->spelling(word);
        if (spelling.isNull())
            continue;
        sink.colour(start, word.size(), colour);
        sink.overwrite(start, spelling);
        return true;
    }
    return false;
}

} // namespace editor
