#include "platform/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLine, SplitsAtBlanksHonouringQuotes) {
    struct Case {
        const char* text;
        QStringList arguments;
    } cases[] = {
        {"", {}},
        {"  a \t b  ", {"a", "b"}},
        {"c:\\x\\lcc.exe -Ic:\\a -Ic:\\b", {"c:\\x\\lcc.exe", "-Ic:\\a", "-Ic:\\b"}},
        {"\"a b\" c\"d e\"f", {"a b", "cd ef"}},
        {"\"\" x", {"", "x"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"open", {"open"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::splitCommandLine(QString(c.text)), c.arguments) << c.text;
}

TEST(CommandLine, EveryArgumentQuoted) {
    EXPECT_EQ(platform::commandLineFromArguments({}), QString());
    EXPECT_EQ(platform::commandLineFromArguments({"/home/u/my mod/g_main.c"}),
              QString("\"/home/u/my mod/g_main.c\""));
    EXPECT_EQ(platform::commandLineFromArguments({"a", "b"}), QString("\"a\" \"b\""));
    // The quote doubled, so that the text splits back into the same arguments.
    const QStringList quoted = {"say \"hi\".c", "\"", ""};
    EXPECT_EQ(platform::commandLineFromArguments(quoted),
              QString("\"say \"\"hi\"\".c\" \"\"\"\" \"\""));
    EXPECT_EQ(platform::splitCommandLine(platform::commandLineFromArguments(quoted)), quoted);
}
