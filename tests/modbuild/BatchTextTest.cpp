#include "modbuild/BatchText.h"
#include "platform/CommandLine.h"

#include "workspace/QtPrint.h"
#include <gtest/gtest.h>

using namespace modbuild;

TEST(BatchText, PathsWithBlanksOrQuotesBecomeOneQuotedArgument) {
    const struct {
        QString path;
        QString written;
    } cases[] = {
        {"c:\\mymod\\cgame\\cg_main.c", "c:\\mymod\\cgame\\cg_main.c"},
        {"/home/u/mod/game", "/home/u/mod/game"},
        {"", ""},
        {"/home/u/my mod/game", "\"/home/u/my mod/game\""},
        {"/home/u/two  blanks/x.c", "\"/home/u/two  blanks/x.c\""},
        {"/m/tab\there.c", "\"/m/tab\there.c\""},
        {"  /m/kept blanks.c ", "  \"/m/kept blanks.c\" "},
        {" /m/x.c ", " /m/x.c "},
        {"/m/x\" -o \"/tmp/y.c", "\"/m/x\"\" -o \"\"/tmp/y.c\""},
        {"/m/it\"s.c", "\"/m/it\"\"s.c\""},
        {QString::fromUtf8("/m/\u043c\u043e\u0434 \u00e9/a.c"),
         QString::fromUtf8("\"/m/\u043c\u043e\u0434 \u00e9/a.c\"")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(batchArgument(c.path), c.written) << c.path.toStdString();
        // Read back as the batch interpreter splits a line, it is the path again.
        const QStringList words = platform::splitCommandLine("tool " + c.written + " next");
        if (!c.path.trimmed().isEmpty()) {
            EXPECT_EQ(words, (QStringList{"tool", c.path.trimmed(), "next"}))
                << c.path.toStdString();
        }
    }
}

TEST(BatchText, ToolPathsAlreadyQuotedByTheUserStayAsTyped) {
    EXPECT_EQ(toolArgument("c:\\quake3\\bin_nt\\lcc.exe"), "c:\\quake3\\bin_nt\\lcc.exe");
    EXPECT_EQ(toolArgument("/opt/my tools/q3lcc"), "\"/opt/my tools/q3lcc\"");
    EXPECT_EQ(toolArgument("\"/opt/my tools/q3lcc\""), "\"/opt/my tools/q3lcc\"");
    EXPECT_EQ(toolArgument(" \"/opt/my tools/q3lcc\" "), " \"/opt/my tools/q3lcc\" ");
    EXPECT_EQ(toolArgument("\""), "\"\"\"\"");
}
