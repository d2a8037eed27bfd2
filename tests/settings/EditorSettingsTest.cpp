/*
 * Reads and writes the editor settings through a map of texts and compares the results. The tests
 * cover an empty store, a full round trip, and single texts that are out of range or unreadable.
 */
#include "settings/EditorSettings.h"
#include "settings/SettingsStore.h"
#include "support/MapSettingsBackend.h"

#include <QMap>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

using test_support::MapSettingsBackend;

// No key is present here, so each value checked comes from the defaults.
TEST(EditorSettings, AnEmptyStoreGivesTheDefaults) {
    MapSettingsBackend backend;
    const EditorSettings s = readEditorSettings(backend);
    EXPECT_EQ(s.fontName, QString("Courier New"));
    EXPECT_DOUBLE_EQ(s.fontSize, 9.75);
    EXPECT_EQ(s.tabWidth, 4);
    EXPECT_TRUE(s.lineNumbers && s.currentLine && s.braceMatching && s.showSplash);
    EXPECT_EQ(s.colourScheme, QString("Light"));
}

TEST(EditorSettings, ValuesSurviveTheRoundTripInTheirTextForms) {
    // Each field is set to something other than its default. A field that was not written, or not
    // read back, would return as the default and fail the comparison at the end.
    EditorSettings s;
    s.fontName = "DejaVu Sans Mono";
    s.fontSize = 12.5;
    s.tabWidth = 8;
    s.lineNumbers = false;
    s.currentLine = false;
    s.braceMatching = false;
    s.colourScheme = "Dark";
    s.showSplash = false;
    MapSettingsBackend backend;
    writeEditorSettings(backend, s);
    // The list of writes fixes both the keys and their order, so a renamed, missing or extra key
    // shows here.
    EXPECT_EQ(backend.writes.join(' '),
              QString("EditorFont EditorFontSize TabWidth LineNumbers "
                      "CurrentLine BraceMatching ColourScheme ShowSplash"));
    EXPECT_EQ(backend.values["EditorFontSize"], QString("12.5"));
    EXPECT_EQ(backend.values["TabWidth"], QString("8"));
    // Truth values are stored as the words True and False, not as numbers.
    EXPECT_EQ(backend.values["LineNumbers"], QString("False"));
    EXPECT_EQ(backend.values["ColourScheme"], QString("Dark"));
    EXPECT_EQ(readEditorSettings(backend), s);
}

// Numbers out of range go to the nearest limit: a tab width of 0 becomes 1, 99 becomes 16, and a
// font size of 1 becomes 4. Texts that are no number, a blank font name, an unknown scheme and an
// unknown truth word give the default. Letter case is forgiven, and "dark" comes back in its
// proper spelling.
TEST(EditorSettings, TextsFromOutsideAreReadSafely) {
    using Field = std::function<QString(const EditorSettings&)>;
    // These functions turn fields of different types into text, so that one table can hold all the
    // cases.
    const Field tab = [](const EditorSettings& s) { return QString::number(s.tabWidth); };
    const Field size = [](const EditorSettings& s) { return QString::number(s.fontSize); };
    const Field font = [](const EditorSettings& s) { return s.fontName; };
    const Field scheme = [](const EditorSettings& s) { return s.colourScheme; };
    const Field splash = [](const EditorSettings& s) {
        return SettingsStore::fromBoolean(s.showSplash);
    };
    const Field numbers = [](const EditorSettings& s) {
        return SettingsStore::fromBoolean(s.lineNumbers);
    };
    struct Case {
        const char* key;
        const char* text;
        Field field;
        const char* expected;
    } cases[] = {
        {"TabWidth", "0", tab, "1"},
        {"TabWidth", "99", tab, "16"},
        {"TabWidth", "three", tab, "4"},
        {"TabWidth", "3.6", tab, "4"},
        {"EditorFontSize", "1", size, "4"},
        {"EditorFontSize", "huge", size, "9.75"},
        {"EditorFont", "  ", font, "Courier New"},
        {"ColourScheme", "dark", scheme, "Dark"},
        {"ColourScheme", "Solarized", scheme, "Light"},
        {"ShowSplash", "false", splash, "False"},
        {"LineNumbers", "maybe", numbers, "True"},
    };
    for (const Case& c : cases) {
        // A new store for each case leaves the other keys missing, so only the text under test has
        // an effect.
        MapSettingsBackend backend;
        backend.values[c.key] = c.text;
        EXPECT_EQ(c.field(readEditorSettings(backend)).toStdString(), c.expected)
            << c.key << "=" << c.text;
    }
}

} // namespace
