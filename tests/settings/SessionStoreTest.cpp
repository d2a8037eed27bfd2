// The recent lists and the session, in the settings store beside the tool
// settings.
#include "settings/SessionStore.h"
#include "support/MapSettingsBackend.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using test_support::MapSettingsBackend;

// Goes from an empty store through a long session, a shorter one and damaged values, all on the
// same backend, so each step also shows what the one before leaves behind.
TEST(SessionStore, RecentListsAndTheSessionComeBackAsWritten) {
    MapSettingsBackend backend;
    SessionStore store(backend);
    const RecentLists none = store.readRecent();
    EXPECT_TRUE(none.files.isEmpty() && none.workspaces.isEmpty() && none.lastFolder.isEmpty());
    const Session nothing = store.readSession();
    EXPECT_TRUE(nothing.workspace.isEmpty() && nothing.documents.isEmpty());
    // No active document is -1, since 0 would be the first one.
    EXPECT_EQ(nothing.active, -1);

    RecentLists recent{{"/q3/cg_main.c", "/q3/g main.c"}, {"/q3/mod.tws"}, "/q3/game"};
    store.writeRecent(recent);
    const RecentLists back = store.readRecent();
    EXPECT_EQ(back.files, recent.files);
    EXPECT_EQ(back.workspaces, recent.workspaces);
    EXPECT_EQ(back.lastFolder, recent.lastFolder);

    Session session;
    session.workspace = "/q3/mod.tws";
    session.documents = {{"/q3/cg_main.c", 1105}, {"/q3/g_main.c", 1}, {"/q3/ui_main.c", 40}};
    // Counts from 0, so this is the third document.
    session.active = 2;
    session.mainMaximized = true;
    session.documentsMaximized = true;
    store.writeSession(session);
    // The stored keys count from 1 while the list counts from 0: SessionDocument1 and SessionLine1
    // belong to documents[0].
    EXPECT_EQ(backend.values.value("SessionDocument1"), QString("/q3/cg_main.c"));
    EXPECT_EQ(backend.values.value("SessionLine1"), QString("1105"));
    Session read = store.readSession();
    EXPECT_EQ(read.workspace, session.workspace);
    ASSERT_EQ(read.documents.size(), 3);
    EXPECT_EQ(read.documents[0].line, 1105);
    EXPECT_EQ(read.documents[2].path, QString("/q3/ui_main.c"));
    EXPECT_EQ(read.active, 2);
    EXPECT_TRUE(read.mainMaximized && read.documentsMaximized);

    // A shorter session leaves nothing of the longer one.
    session.documents = {{"/q3/q_shared.h", 7}};
    session.active = 0;
    session.mainMaximized = session.documentsMaximized = false;
    store.writeSession(session);
    read = store.readSession();
    // The first write stored three documents. Entries for the second and third that came back here
    // would reopen files of the old session.
    ASSERT_EQ(read.documents.size(), 1);
    EXPECT_EQ(read.documents[0].path, QString("/q3/q_shared.h"));
    EXPECT_EQ(read.active, 0);
    EXPECT_FALSE(read.mainMaximized || read.documentsMaximized);

    // Hand-edited values that make no sense read as nothing.
    backend.values["SessionActive"] = "9";
    backend.values["SessionLine1"] = "many";
    read = store.readSession();
    EXPECT_EQ(read.active, -1);
    EXPECT_EQ(read.documents[0].line, 1);
}

// The path goes to the front, an equal entry further down is dropped, and the list is cut to the
// limit. With a limit of 3, adding /d.c to three entries pushes out /c.c.
TEST(SessionStore, ARecentPathGoesInFrontOnceUnderAnyOfItsNames) {
    QTemporaryDir dir;
    const QString file = dir.filePath("g_main.c");
    // Opening creates the empty file, and the temporary object closes it at the end of the
    // statement. The file and the folder x must exist for the path through x/.. to lead to a real
    // file.
    QFile(file).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkdir("x");
    const struct {
        QStringList list;
        QString path;
        QStringList result;
    } cases[] = {
        {{}, "/a.c", {"/a.c"}},
        {{"/a.c", "/b.c"}, "/b.c", {"/b.c", "/a.c"}},
        {{"/a.c", "/b.c", "/c.c"}, "/d.c", {"/d.c", "/a.c", "/b.c"}},
        {{"/a.c", file}, dir.filePath("x/../g_main.c"), {dir.filePath("x/../g_main.c"), "/a.c"}},
    };
    // In the last case both spellings name one file, so only one stays, in the spelling just
    // given.
    for (const auto& c : cases)
        EXPECT_EQ(withRecent(c.list, c.path, 3), c.result) << c.path.toStdString();
}
