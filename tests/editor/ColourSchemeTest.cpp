// The colour schemes: Dark reads everywhere, and showing a scheme leaves the
// document's colours as the colouring gave them.
#include "editor/ColourScheme.h"
#include "EditorTestSupport.h"
#include "editor/EditorView.h"
#include "support/TestEnvironment.h"

#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace editor_test;
using editor::ColourScheme;
using editor::contrastRatio;

namespace {

// Black on white is the largest ratio, 1.05 / 0.05 = 21, and a colour on itself gives 1. The grey
// comes out at 4.48, just under the 4.5 that the next test demands. The last two values are given
// to two decimals, hence the wider tolerance.
TEST(ColourScheme, ContrastIsReckonedAsTheGuidelinesDo) {
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21, 1e-9);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::white), 1, 1e-9);
    EXPECT_NEAR(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(contrastRatio(Qt::white, QColor(0, 128, 0)), 5.14, 0.01);
}

TEST(ColourScheme, EveryDarkColourReadsOnItsBackground) {
    const ColourScheme dark = ColourScheme::dark();
    // A stored background as the scheme shows it. It joins the plain background and the current
    // line as a third ground for the document's colours.
    const QColor mark = dark.shownBackground(0x8080FF);
    struct Pair {
        const char* what;
        QColor text, background;
    };
    QVector<Pair> pairs = {
        {"text", dark.text, dark.background},
        {"text on the current line", dark.text, dark.currentLine},
        {"text on a mark", dark.text, mark},
        {"line numbers", dark.gutterText, dark.gutterBackground},
        {"the caret's line number", dark.gutterCurrentText, dark.gutterBackground},
        {"a matched brace", dark.braceText, dark.brace},
        {"an unmatched brace", dark.braceText, dark.unmatchedBrace},
        {"selected text", dark.selectedText, dark.selection},
    };
    for (const QColor& shown : dark.shownColours)
        for (const QColor& background : {dark.background, dark.currentLine, mark})
            pairs.push_back({"a colour of the document", shown, background});
    // Any other colour the document may hold (a pasted RTF, a cleared mark).
    for (int r = 0; r < 256; r += 51)
        for (int g = 0; g < 256; g += 51)
            for (int b = 0; b < 256; b += 51) {
                // Stored colours have red in the low byte and blue in the third, the reverse of
                // the usual RRGGBB writing.
                const qint64 colour = r | (g << 8) | (b << 16);
                for (const QColor& background : {dark.background, dark.currentLine, mark})
                    pairs.push_back({"any colour", dark.shownText(colour), background});
                pairs.push_back({"any background", dark.text, dark.shownBackground(colour)});
            }
    for (const Pair& p : pairs)
        EXPECT_GE(contrastRatio(p.text, p.background), 4.5)
            << p.what << ": " << p.text.name() << " on " << p.background.name();
}

TEST(ColourScheme, LightShowsTheStoredColoursOnWhite) {
    const ColourScheme light = ColourScheme::light();
    EXPECT_EQ(light.background, QColor(Qt::white));
    EXPECT_EQ(light.text, QColor(Qt::black));
    // In 0x123456 the three channels differ, so a swap of red and blue would show up here.
    for (qint64 colour : {0x8000, 0xFF0000, 0x7F0000, 0x123456})
        EXPECT_EQ(light.shownText(colour), editor::colorFromWindows(colour));
    // Names are matched without regard to letter case, and an unknown name falls back to Light.
    EXPECT_EQ(ColourScheme::named("Dark").name, QString("Dark"));
    EXPECT_EQ(ColourScheme::named("dark").name, QString("Dark"));
    EXPECT_EQ(ColourScheme::named("Solarized").name, QString("Light"));
}

TEST(ColourScheme, DarkShowsTheLinesInViewInItsColoursAndKeepsTheDocuments) {
    ControlFixture f;
    auto* view = new editor::EditorView(*f.control);
    editor::ViewOptions options;
    options.scheme = ColourScheme::dark();
    view->apply(options);
    // This differs from the usual keyword colour, 0x7F0000, so the checks below prove that the
    // scheme starts from what the document really stores.
    f.control->setColour_Keyword(0xFF0000);
    f.setColouredC("int a; /* c */\nchar b;\n");
    const QStringList stored = runsOf(f.box().content());
    EXPECT_EQ(f.box().palette().color(QPalette::Base), options.scheme.background);
    EXPECT_EQ(f.box().palette().color(QPalette::Text), options.scheme.text);
    const QTextBlock first = f.box().document()->firstBlock();
    // The scheme's colours lie in the layout's formats, which are painted over the text without
    // being part of the document. A range covers its start but not its end. Of several ranges over
    // a column the last one counts, and a column without one gives an invalid colour.
    const auto shownAt = [&](int column) {
        QColor colour;
        for (const auto& range : first.layout()->formats())
            if (range.start <= column && column < range.start + range.length)
                colour = range.format.foreground().color();
        return colour;
    };
    // The formats are set some time after the colouring, so the test has to let events run before
    // it reads them.
    ASSERT_TRUE(test_support::waitUntil([&] { return !first.layout()->formats().isEmpty(); }));
    EXPECT_EQ(shownAt(0), options.scheme.shownText(0xFF0000)) << "a keyword";
    EXPECT_EQ(shownAt(8), options.scheme.shownText(0x8000)) << "a comment";
    EXPECT_EQ(runsOf(f.box().content()), stored) << "the document keeps its colours";
    EXPECT_EQ(colourOf(*f.control, "int"), 0xFF0000);

    options.scheme = ColourScheme::light();
    view->apply(options);
    // No wait here: applying Light must take the formats away at once, as they would otherwise go
    // on covering the stored colours.
    EXPECT_TRUE(first.layout()->formats().isEmpty());
    EXPECT_EQ(f.box().palette().color(QPalette::Base), QColor(Qt::white));
}

} // namespace
