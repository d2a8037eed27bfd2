// What the Symbols list makes of clangd's outline, and the places Back and
// Forward go.
#include "Printing.h"
#include "codeintel/NavigationHistory.h"
#include "codeintel/SymbolsPane.h"

#include <gtest/gtest.h>

using namespace codeintel;

// Positions are line and column, both counted from 0. The struct without a name lies inside the
// typedef's range, so the two become one entry that carries the typedef's name and place.
TEST(Outline, TypedefsNameTheirStructsAndTheMacrosComeFromTheText) {
    DocumentSymbol anonymous{"(anonymous struct)", "struct",          5,
                             {{3, 8}, {7, 1}},     {{3, 8}, {3, 14}}, {}};
    DocumentSymbol typedefName{"centity_t",       "type alias",      5,
                               {{3, 0}, {7, 11}}, {{7, 2}, {7, 11}}, {}};
    DocumentSymbol tagged{"gentity_s", "struct", 23, {{9, 0}, {12, 1}}, {{9, 15}, {9, 24}}, {}};
    DocumentSymbol global{"cg_entities",       "centity_t[64]",      13,
                          {{14, 0}, {14, 40}}, {{14, 17}, {14, 28}}, {}};
    DocumentSymbol function{"CG_AddEntity",      "void (centity_t *)", 12,
                            {{16, 0}, {16, 30}}, {{16, 5}, {16, 17}},  {}};
    // The numbers at the right are the lines the positions refer to, so an added line shifts every
    // symbol below it. MAX_ITEMS is at column 12: two blanks, "#", a blank, "define" and two more
    // blanks come before it.
    const QString text = "#ifndef CG_LOCAL_H\n"                          // 0
                         "#define CG_LOCAL_H\n"                          // 1
                         "  # define  MAX_ITEMS 4\n"                     // 2
                         "typedef struct {\n"                            // 3
                         "\tint x;\n#define INNER 1\n\n} centity_t;\n\n" // 4..8
                         "struct gentity_s {\n\n\n};\n\n"                // 9..13
                         "extern centity_t cg_entities[MAX_ITEMS];\n\n"  // 14, 15
                         "void CG_AddEntity(centity_t *cent);\n"         // 16
                         "// #define NOT_A_MACRO\n";                     // 17
    const std::vector<OutlineEntry> got =
        outlineOf({anonymous, typedefName, tagged, global, function}, text);
    QStringList lines;
    for (const OutlineEntry& e : got)
        lines << QString("%1 %2 %3:%4").arg(e.name, e.kind).arg(e.at.line).arg(e.at.column);
    EXPECT_EQ(lines, QStringList({"CG_LOCAL_H macro 1:8", "MAX_ITEMS macro 2:12", "INNER macro 5:8",
                                  "centity_t typedef 7:2", "gentity_s struct 9:15",
                                  "cg_entities variable 14:17", "CG_AddEntity function 16:5"}));
}

TEST(NavigationHistory, BackAndForwardRetraceTheJumpsAndANewJumpDropsWhatLayAhead) {
    using Place = NavigationHistory::Place;
    NavigationHistory h;
    Place to;
    // The first argument is the present place, kept for the way forward when the step succeeds.
    EXPECT_FALSE(h.back({"a", 1}, &to));
    h.leave({"a", 1}); // a -> b
    h.leave({"b", 2}); // b -> c
    ASSERT_TRUE(h.back({"c", 3}, &to));
    EXPECT_EQ(to, (Place{"b", 2}));
    ASSERT_TRUE(h.back({"b", 5}, &to)); // the caret moved in b meanwhile
    EXPECT_EQ(to, (Place{"a", 1}));
    EXPECT_FALSE(h.back({"a", 1}, &to));
    ASSERT_TRUE(h.forward({"a", 1}, &to));
    EXPECT_EQ(to, (Place{"b", 5}));
    h.leave({"b", 5}); // b -> d: c is gone
    // leave() cleared the way forward, so c can no longer be reached.
    EXPECT_FALSE(h.forward({"d", 4}, &to));
    ASSERT_TRUE(h.back({"d", 4}, &to));
    EXPECT_EQ(to, (Place{"b", 5}));
}
