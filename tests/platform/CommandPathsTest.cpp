#include "platform/CommandPaths.h"

#include <gtest/gtest.h>

TEST(CommandPaths, NamesOnePathPerQuotedArgumentElseDropsTheEnds) {
    struct Case {
        QString command;
        QStringList paths;
    } cases[] = {
        {"\"/tmp/mod/g_main.c\"", {"/tmp/mod/g_main.c"}},
        {"  \"/tmp/my mod/g main.c\" ", {"/tmp/my mod/g main.c"}},
        {"\"/a/x.c\" \"/b/y z.c\"", {"/a/x.c", "/b/y z.c"}},
        {"\"/a/x.c\"   \"/b/y.c\"", {"/a/x.c", "/b/y.c"}},
        {"\"/a/say \"\"hi\"\".c\"", {"/a/say \"hi\".c"}},
        {"\"/a/x.c\"\"/b/y.c\"", {"/a/x.c\"/b/y.c"}},
        {"\"\"", {""}},
        {"\"/\u0444\u0430\u0439\u043b.c\"", {"/\u0444\u0430\u0439\u043b.c"}},
        // Not a list of quoted arguments: one path, its first and last
        // characters dropped whatever they are.
        {"  /tmp/mod/g_main.c  ", {"tmp/mod/g_main."}},
        {"\"/a/x.c\" /b/y.c", {"/a/x.c\" /b/y."}},
        {"\"open", {"ope"}},
        {"ab", {""}},
        {" a ", {}},
        {"", {}},
        {QString(QChar(0)), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::PathsFromCommand(c.command), c.paths) << c.command.toStdString();
}

TEST(CommandPaths, ArgumentsComeBackAbsoluteInTheStartingFolder) {
    const QString folder = "/home/u/my  mod";
    struct Case {
        const char* argument;
        QString path;
    } cases[] = {
        {"a.c", folder + "/a.c"},
        {"./b c.c", folder + "/b c.c"},
        {".//./d.c", folder + "/d.c"},
        {"../x.c", "/home/u/x.c"},
        {"./../.././../../x.c", "/x.c"},
        {"sub/../x.c", folder + "/sub/../x.c"},
        {"  lead.c ", folder + "/  lead.c "},
        {"q\"uote\".c", folder + "/q\"uote\".c"},
        {"\u0444\u0430\u0439\u043b.c", folder + "/\u0444\u0430\u0439\u043b.c"},
        {"./", folder + "/./"},
        {"/abs/g_main.c", "/abs/g_main.c"},
        {"", ""},
    };
    QStringList arguments, paths;
    for (const Case& c : cases) {
        arguments << QString::fromUtf8(c.argument);
        paths << c.path;
        // Alone, as a file association hands one file over.
        EXPECT_EQ(platform::PathsFromCommand(
                      platform::CommandLineFromArguments({QString::fromUtf8(c.argument)}, folder)),
                  QStringList{c.path})
            << c.argument;
    }
    // All at once, as a file manager's multiple selection.
    EXPECT_EQ(platform::PathsFromCommand(platform::CommandLineFromArguments(arguments, folder)),
              paths);
    EXPECT_EQ(platform::CommandLineFromArguments({"a.c"}, QString()), QString("\"a.c\""));
}
