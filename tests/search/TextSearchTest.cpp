// Finding a text as Replace does: letter case, whole words, wrapping.
#include "search/TextSearch.h"

#include <gtest/gtest.h>

using namespace search;

namespace {
// The first flag is letter case, the second whole words; the four constants cover each
// combination.
const SearchOptions kAny{false, false};
const SearchOptions kCase{true, false};
const SearchOptions kWord{false, true};
const SearchOptions kBoth{true, true};

// Writes the positions as text so that a failure prints them readably. A space follows each
// number, hence the trailing space in the expected texts; no match gives an empty text.
std::string shown(const QVector<qsizetype>& positions) {
    std::string s;
    for (qsizetype p : positions)
        s += std::to_string(p) + ' ';
    return s;
}
} // namespace

// Positions count UTF-16 units, not bytes: the accented letter is one unit, so the second word
// starts at 5. Digits and underscores belong to a word, which rules out health2 and health_x,
// while brackets end one, so the last health matches at 35. An empty text to find matches nowhere.
TEST(TextSearch, AllMatchesFollowCaseAndWholeWords) {
    const struct {
        const char* text;
        const char* what;
        SearchOptions options;
        const char* positions;
    } cases[] = {
        {"health Health HEALTH", "health", kAny, "0 7 14 "},
        {"health Health HEALTH", "Health", kCase, "7 "},
        {"health maxhealth health_x health2 (health)", "health", kWord, "0 35 "},
        {"g_health G_health health", "health", kBoth, "18 "},
        {"aaaa", "aa", kAny, "0 2 "}, // none overlapping the one before
        {"a.b a.b", "a.b", kWord, "0 4 "},
        {"int\r\nint", "int", kWord, "0 5 "},
        {"caf\xc3\xa9 CAF\xc3\x89", "caf\xc3\xa9", kAny, "0 5 "},
        {"anything", "", kAny, ""},
        {"short", "longer text", kAny, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            shown(allMatches(QString::fromUtf8(c.text), QString::fromUtf8(c.what), c.options)),
            c.positions)
            << c.text << " / " << c.what;
}

// The x stands alone at 0, 7 and 18. Going forward, a match at the starting position counts, so
// from 0 gives 0. Going back it does not, so from 18 gives 7; otherwise repeated searches would
// stay on the same match.
TEST(TextSearch, NextAndPreviousWrapRoundTheEnds) {
    const QString text = QStringLiteral("x = 1; x = 2; y = x;");
    const struct {
        bool forward;
        qsizetype from;
        qsizetype position;
        bool wrapped;
    } cases[] = {
        {true, 0, 0, false},    {true, 1, 7, false},   {true, 8, 18, false}, {true, 19, 0, true},
        {false, 20, 18, false}, {false, 18, 7, false}, {false, 7, 0, false}, {false, 0, 18, true},
    };
    for (const auto& c : cases) {
        const Match m = c.forward ? nextMatch(text, u"x", c.from, kWord)
                                  : previousMatch(text, u"x", c.from, kWord);
        EXPECT_EQ(m.position, c.position) << c.forward << " from " << c.from;
        EXPECT_EQ(m.wrapped, c.wrapped) << c.forward << " from " << c.from;
    }
    // Not found is -1, and it is not reported as wrapped although the search has gone past the
    // end.
    EXPECT_EQ(nextMatch(text, u"z", 5, kAny).position, -1);
    EXPECT_FALSE(nextMatch(text, u"z", 5, kAny).wrapped);
    EXPECT_EQ(previousMatch(text, u"z", 5, kAny).position, -1);
}

// The health inside maxhealth starts at 10, so it matches there unless whole words are asked for.
// At 11 only five characters are left, fewer than the text to find. A position of -1 and an empty
// text give false.
TEST(TextSearch, TheSelectionIsAMatchOnlyUnderTheSameRules) {
    const QString text = QStringLiteral("Health maxhealth");
    const struct {
        qsizetype at;
        const char* what;
        SearchOptions options;
        bool match;
    } cases[] = {
        {0, "health", kAny, true},   {0, "health", kCase, false},  {0, "Health", kBoth, true},
        {10, "health", kAny, true},  {10, "health", kWord, false}, {11, "health", kAny, false},
        {-1, "health", kAny, false}, {0, "", kAny, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isMatchAt(text, c.at, QString::fromUtf8(c.what), c.options), c.match)
            << c.at << " " << c.what;
}
