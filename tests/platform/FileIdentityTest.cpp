// Two names for one file.
#include "platform/FileIdentity.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(FileIdentity, NamesOfOneFileAreTheSameFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("game"));
    const QString file = dir.filePath("game/g_main.c");
    const QString other = dir.filePath("game/g_cmds.c");
    // Both files get the same content, so a comparison of bytes would wrongly call them one file.
    for (const QString& path : {file, other}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("int a;\n");
    }
    ASSERT_TRUE(QFile::link(file, dir.filePath("linked.c")));
    ASSERT_EQ(::link(QFile::encodeName(file).constData(),
                     QFile::encodeName(dir.filePath("hard.c")).constData()),
              0);

    // The first four pairs reach g_main.c by its own path, through "..", by a symbolic link and by
    // a hard link. new.c does not exist, yet its two spellings match once ".." is resolved, so
    // files not yet written can be compared too. An equal file name in another folder is not
    // enough.
    const struct {
        QString a, b;
        bool same;
    } cases[] = {
        {file, file, true},
        {file, dir.filePath("game/../game/g_main.c"), true},
        {file, dir.filePath("linked.c"), true},
        {file, dir.filePath("hard.c"), true},
        {file, other, false},
        {dir.filePath("new.c"), dir.filePath("game/../new.c"), true},
        {dir.filePath("new.c"), dir.filePath("other.c"), false},
        {file, dir.filePath("g_main.c"), false},
        {file, QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::sameFile(c.a, c.b), c.same)
            << c.a.toStdString() << " / " << c.b.toStdString();
}
