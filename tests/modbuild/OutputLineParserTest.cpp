// Messages as q3lcc (q3cpp, q3rcc), q3asm and gcc print them, taken from
// runs of the real tools.
#include "modbuild/OutputLineParser.h"

#include "workspace/QtPrint.h"
#include <gtest/gtest.h>

using modbuild::parseMessageLocation;

TEST(OutputLineParser, FindsThePlaceInRealToolMessages) {
    const struct {
        const char* line;
        const char* path; // nullptr: no place
        int lineNumber;
        int column;
        bool isError;
    } cases[] = {
        // q3rcc through q3lcc
        {"/tmp/my mod/cgame/bad.c:2: illegal expression", "/tmp/my mod/cgame/bad.c", 2, 0, true},
        {"/tmp/my mod/cgame/bad.c:3: syntax error; found `return' expecting `;'",
         "/tmp/my mod/cgame/bad.c", 3, 0, true},
        {"../warn.c:1: syntax error; found `}' expecting `;'", "../warn.c", 1, 0, true},
        {"/m/cgame/bad.c:3: undeclared identifier `c'", "/m/cgame/bad.c", 3, 0, true},
        {"/m/cgame/bad.c:3: skipping `return'", "/m/cgame/bad.c", 3, 0, true},
        {"/m/cgame/bad.c:4: warning: missing return value", "/m/cgame/bad.c", 4, 0, false},
        {"../w2.c:1: operands of = have illegal types `pointer to char' and `int'", "../w2.c", 1, 0,
         true},
        {"/m/cgame/incl.c: /m/cgame/inc.h:1: illegal expression", "/m/cgame/inc.h", 1, 0, true},
        {"c:\\mymod\\cgame\\cg_main.c:120: redeclaration of `cg'", "c:\\mymod\\cgame\\cg_main.c",
         120, 0, true},
        // q3cpp
        {"cpp: /tmp/my mod/cgame/bad.c:6 Could not find include file \"missing.h\"",
         "/tmp/my mod/cgame/bad.c", 6, 0, true},
        {"cpp: ../cpperr.c:1 #error directive: stop here", "../cpperr.c", 1, 0, true},
        {"cpp: /m/game/q_shared.h:12 /m/cgame/cg_local.h:3 Syntax error in #if/#elsif",
         "/m/game/q_shared.h", 12, 0, true},
        // q3asm
        {"u:4 error: symbol undef undefined", "u", 4, 0, true},
        {"bogus:3 Unknown token: BOGUS", "bogus", 3, 0, true},
        {"../cg_syscalls:7 Multiple definitions for trap_Print", "../cg_syscalls", 7, 0, true},
        {"************ ERROR ************", nullptr, 0, 0, true},
        {"Error opening notthere.asm: No such file or directory", nullptr, 0, 0, true},
        // gcc, with UTF-8 quotes
        {"g c.c:2:40: error: \xe2\x80\x98y\xe2\x80\x99 undeclared (first use in this function)",
         "g c.c", 2, 40, true},
        {"h.h:1:23: error: expected \xe2\x80\x98;\xe2\x80\x99 before \xe2\x80\x98}\xe2\x80\x99 "
         "token",
         "h.h", 1, 23, true},
        {"g c.c:2:25: warning: initialization of \xe2\x80\x98int\xe2\x80\x99 makes integer",
         "g c.c", 2, 25, false},
        {"g c.c:2:40: note: each undeclared identifier is reported only once", "g c.c", 2, 40,
         false},
        {"src/main.c:3:1: fatal error: missing.h: No such file or directory", "src/main.c", 3, 1,
         true},
        {"In file included from g c.c:1:", "g c.c", 1, 0, false},
        {"                 from /m/src/a.c:3,", "/m/src/a.c", 3, 0, false},
        {"h.h: In function \xe2\x80\x98h\xe2\x80\x99:", nullptr, 0, 0, true},
        {"    1 | int h(void) { return 0 }", nullptr, 0, 0, true},
        // neither
        {"", nullptr, 0, 0, true},
        {"Compiling...", nullptr, 0, 0, true},
        {"/m/cgame/vm>/opt/q3/q3lcc -DQ3_VM -S /m/cgame/cg_main.c:1 x", nullptr, 0, 0, true},
        {"The system cannot find the batch label specified - quit", nullptr, 0, 0, true},
        {"c:\\quake3\\bin_nt\\q3asm.exe -f ..\\cgame", nullptr, 0, 0, true},
        {"q3lcc: fatal error in /opt/q3/q3rcc", nullptr, 0, 0, true},
        {"a.c:99999999999999999999: overflow", nullptr, 0, 0, true},
        {"a.c:0: no line zero", nullptr, 0, 0, true},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        const auto location = parseMessageLocation(line);
        if (!c.path) {
            EXPECT_FALSE(location) << c.line << " -> " << location->path.toStdString();
            continue;
        }
        ASSERT_TRUE(location) << c.line;
        EXPECT_EQ(location->path, QString::fromUtf8(c.path)) << c.line;
        EXPECT_EQ(location->line, c.lineNumber) << c.line;
        EXPECT_EQ(location->column, c.column) << c.line;
        EXPECT_EQ(location->isError, c.isError) << c.line;
    }
}
