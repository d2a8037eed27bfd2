/*
 * Table-driven checks of the text behind a command palette: splitting a menu caption into name and
 * key text, and finding entries by a typed query. The two functions are tested apart, so the
 * entries for the filter are written with plain names, free of access-key marks and key text. The
 * filter returns ids, and their order is part of what is compared.
 */
#include "commands/PaletteFilter.h"
#include "commands/CommandText.h"

#include <gtest/gtest.h>

using commands::PaletteEntry;

TEST(CommandText, CaptionsLoseTheirAccessKeyAndGiveUpTheKeyTextTheyCarry) {
    const struct {
        const char* caption;
        const char* name;
        const char* keyText;
    } cases[] = {
        {"Save &As...", "Save As...", ""},
        {"Cu&t           Ctrl+X", "Cut", "Ctrl+X"},
        {"&Paste       Ctrl+V", "Paste", "Ctrl+V"},
        {"&About ", "About", ""},
        {"Fish && &Chips", "Fish & Chips", ""},
        {"Build gamex86.dll", "Build gamex86.dll", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const commands::CaptionParts parts = commands::captionParts(c.caption);
        EXPECT_EQ(parts.name, QString(c.name)) << c.caption;
        EXPECT_EQ(parts.keyText, QString(c.keyText)) << c.caption;
    }
}

TEST(PaletteFilter, EveryWordMustMatchAndTheBestMatchesComeFirst) {
    // Each entry is an id, a menu name and a command name. The list is deliberately not in result
    // order: Save As stands before Save All here, but "sa" must return Save All first.
    const std::vector<PaletteEntry> entries = {
        {"mnuFileSave", "File", "Save"},
        {"mnuFileSaveAs", "File", "Save As..."},
        {"mnuFileSaveAll", "File", "Save All"},
        {"mnuFileNW", "File", "New Workspace..."},
        {"mnuFileCW", "File", "Close Workspace"},
        {"mnuEditCut", "Edit", "Cut"},
        {"mnuEditFindnF", "Edit", "Find in Files..."},
        {"mnuEditFA", "Edit", "Find Again"},
        {"actFindBox", "", "Go to the Find Box"},
        {"mnuToolsOptions", "Tools", "Options..."},
        {"mnuViewOptions", "View", "Options..."},
    };
    // Case and extra spaces don't matter, and a word may match inside another, as "space" does in
    // "Workspace".
    const struct {
        const char* query;
        QStringList ids;
    } cases[] = {
        {"save as", {"mnuFileSaveAs"}},
        {"  SAVE   As ", {"mnuFileSaveAs"}},
        {"sa", {"mnuFileSave", "mnuFileSaveAll", "mnuFileSaveAs"}},
        // Names that start with the query, then a word that does, then the rest.
        {"find", {"mnuEditFA", "mnuEditFindnF", "actFindBox"}},
        {"work", {"mnuFileCW", "mnuFileNW"}},
        {"space", {"mnuFileCW", "mnuFileNW"}},
        // The menu's name counts, and tells equal names apart.
        {"file save al", {"mnuFileSaveAll"}},
        {"options", {"mnuToolsOptions", "mnuViewOptions"}},
        {"view options", {"mnuViewOptions"}},
        {"ctrl+x", {}}, // a caption's key text is not its name
        {"xyz", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(commands::filterCommands(entries, c.query), c.ids) << c.query;
    EXPECT_EQ(commands::filterCommands(entries, "").size(), entries.size());
    // The label includes the menu: by bare names "Close Workspace" would come before "Cut".
    EXPECT_EQ(commands::filterCommands(entries, "").first(), QString("mnuEditCut"))
        << "an empty query lists them all in the order of their labels";
}
