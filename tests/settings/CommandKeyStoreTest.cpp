/*
 * Checks how a command's shortcut is kept as text in the settings, under "Shortcut_" and the
 * command's name. Reading gives either keys, an empty sequence for a shortcut taken away, or no
 * value when nothing usable is stored. Writing also takes the default, which decides whether an
 * entry is needed. A map stands behind the store, so the tests can plant texts and look at what
 * was written.
 */
#include "settings/CommandKeyStore.h"
#include "settings/SettingsStore.h"
#include "support/MapSettingsBackend.h"

#include <QMap>
#include <gtest/gtest.h>

using test_support::MapSettingsBackend;

TEST(CommandKeyStore, StoredTextsGiveKeysAndTextsThatNameNoKeyAreLeftAlone) {
    // An empty sequence and nullopt must stay apart: the first is a stored choice to have no keys,
    // the second says there is no stored choice.
    const struct {
        const char* stored;
        std::optional<QKeySequence> keys;
    } cases[] = {
        {"Ctrl+Shift+S", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {" F4 ", QKeySequence(Qt::Key_F4)},
        {"Ctrl+K, Ctrl+C", QKeySequence(Qt::CTRL | Qt::Key_K, Qt::CTRL | Qt::Key_C)},
        {"", QKeySequence()}, // taken away
        {"Ctrl+Nonsense", std::nullopt},
        {"+++", std::nullopt},
    };
    for (const auto& c : cases) {
        MapSettingsBackend backend;
        backend.values["Shortcut_mnuFileSave"] = c.stored;
        EXPECT_EQ(CommandKeyStore(backend).read("mnuFileSave"), c.keys) << c.stored;
    }
    MapSettingsBackend empty;
    EXPECT_EQ(CommandKeyStore(empty).read("mnuFileSave"), std::nullopt);
}

TEST(CommandKeyStore, OnlyKeysThatDifferFromTheDefaultOrWereStoredAreWritten) {
    MapSettingsBackend backend;
    CommandKeyStore store(backend);
    const QKeySequence save(Qt::CTRL | Qt::Key_S);
    // Equal to the default with nothing stored yet, so no entry is made.
    store.write("mnuFileSave", save, save);
    EXPECT_TRUE(backend.values.isEmpty());
    store.write("mnuFileSave", QKeySequence(), save);
    store.write("mnuFileSaveAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), QKeySequence());
    EXPECT_EQ(backend.values, (QMap<QString, QString>{{"Shortcut_mnuFileSave", ""},
                                                      {"Shortcut_mnuFileSaveAs", "Ctrl+Shift+S"}}));
    // Back to the default: the stored text follows, so it reads back as the default.
    store.write("mnuFileSave", save, save);
    // Skipping this write because the keys equal the default would leave the empty text behind,
    // and the command would read back without keys.
    EXPECT_EQ(backend.values.value("Shortcut_mnuFileSave"), QString("Ctrl+S"));
    EXPECT_EQ(store.read("mnuFileSave"), save);
}
