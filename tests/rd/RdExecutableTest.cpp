// The rd executable as the IDE starts it: "rd BATCH > OUTPUT" split at
// blanks, no shell.
#include "Sandbox.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using rd_test::Sandbox;

namespace {

struct RdRun {
    int exitCode = -1;
    QByteArray standardError;
};

RdRun runRd(const Sandbox& box, const QString& arguments) {
    QProcess rd;
    rd.setProcessEnvironment(box.environment());
    rd.setWorkingDirectory(box.root());
    rd.start(QCoreApplication::applicationDirPath() + "/rd",
             arguments.split(' ', Qt::SkipEmptyParts));
    EXPECT_TRUE(rd.waitForFinished(60000)) << qPrintable(arguments);
    EXPECT_EQ(rd.exitStatus(), QProcess::NormalExit) << qPrintable(arguments);
    return {rd.exitCode(), rd.readAllStandardError()};
}

// Runs the batch from the sandbox, its output going to "out.err" (which, as
// the IDE leaves it, holds one line break first).
RdRun runBatch(const Sandbox& box, const QByteArray& batch) {
    box.writeFile("twscom.bat", box.expand(batch));
    box.writeFile("out.err", "\r\n");
    return runRd(box, box.path("twscom.bat") + " > " + box.path("out.err"));
}

#define COMPILE                                                                                    \
    "c:\\quake3\\bin_nt\\lcc.exe -DQ3_VM -S -Wf-target=bytecode -Wf-g -I{root}/mod/cgame "         \
    "-I{root}/mod/game -I{root}/mod/ui {root}/mod/cgame/"

// A cgame build batch as the IDE writes it for POSIX folders (no drive line),
// with the Windows default tool paths.
const char* const kModuleBatch = "cd {root}/mod/cgame\r\n"
                                 "mkdir vm\r\n"
                                 "cd vm\r\n" COMPILE "cg_main.c\r\n"
                                 "@if errorlevel 1 goto quit\r\n" COMPILE "%1\r\n"
                                 "@if errorlevel 1 goto quit\r\n" COMPILE "cg_view.c\r\n"
                                 "@if errorlevel 1 goto quit\r\n"
                                 "c:\\quake3\\bin_nt\\q3asm.exe -f ..\\cgame\r\n"
                                 "cd ..\r\n"
                                 "\r\n";

const char* const kBuildStart = "\r\n{root}>cd {root}/mod/cgame\r\n"
                                "\r\n{root}/mod/cgame>mkdir vm\r\n"
                                "\r\n{root}/mod/cgame>cd vm\r\n"
                                "\r\n{root}/mod/cgame/vm>" COMPILE "cg_main.c\r\n"
                                "compiled {root}/mod/cgame/cg_main.c\r\n"
                                "\r\n{root}/mod/cgame/vm>" COMPILE;

} // namespace

TEST(RdExecutable, ModuleBuildStopsAtTheFirstFailingCompile) {
    struct Case {
        const char* secondFile;
        const char* outputAfterStart;
        int exitCode;
    } cases[] = {
        {"cg_bad.c",
         "cg_bad.c\r\n"
         "{root}/mod/cgame/cg_bad.c:3: syntax error\r\n"
         "The system cannot find the batch label specified - quit\r\n",
         1},
        {"cg_draw.c",
         "cg_draw.c\r\n"
         "compiled {root}/mod/cgame/cg_draw.c\r\n"
         "\r\n{root}/mod/cgame/vm>" COMPILE "cg_view.c\r\n"
         "compiled {root}/mod/cgame/cg_view.c\r\n"
         "\r\n{root}/mod/cgame/vm>c:\\quake3\\bin_nt\\q3asm.exe -f ..\\cgame\r\n"
         "q3asm -f ..\\cgame\r\n"
         "\r\n{root}/mod/cgame/vm>cd ..\r\n",
         0},
    };
    for (const Case& c : cases) {
        Sandbox box;
        box.makeFolder("mod/cgame");
        const RdRun run = runBatch(box, QByteArray(kModuleBatch).replace("%1", c.secondFile));
        EXPECT_EQ(run.exitCode, c.exitCode) << c.secondFile;
        EXPECT_EQ(box.readFile("out.err").toStdString(),
                  (box.expand(kBuildStart) + box.expand(c.outputAfterStart)).toStdString())
            << c.secondFile;
    }
}

TEST(RdExecutable, PathsWithBlanksAndTheOutputReplaced) {
    Sandbox box;
    box.writeFile("my mod/cgame dir/twscom.bat", "@echo built\r\n");
    box.writeFile("my mod/tws.err", "an older and much longer output\r\n");
    const RdRun run =
        runRd(box, box.path("my mod/cgame dir/twscom.bat") + " > " + box.path("my mod/tws.err"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(box.readFile("my mod/tws.err"), QByteArray("built\r\n"));
}

TEST(RdExecutable, OutputAndExitCode) {
    struct Case {
        const char* batch;
        const char* output;
        int exitCode;
    } cases[] = {
        {"@mixed\r\n", "out1\r\nerr1\r\nout2\r\nerr2\r\nout3\r\n", 0},
        {"@crlf\r\n@nonl\r\n", "dos\r\nunix\r\nlone\rend\r\nno line break", 0},
        {"@status 5\r\n", "", 5},
        {"@status 0\r\n@exit /b 256\r\n", "", 255},
        {"@nosuchtool\r\n",
         "'nosuchtool' is not recognized as an internal or external command,\r\noperable "
         "program or batch file.\r\n",
         255},
    };
    for (const Case& c : cases) {
        Sandbox box;
        const RdRun run = runBatch(box, c.batch);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.batch;
        EXPECT_EQ(box.readFile("out.err").toStdString(), box.expand(c.output).toStdString())
            << c.batch;
    }
}

TEST(RdExecutable, AMissingBatchIsReportedInTheOutput) {
    Sandbox box;
    const RdRun run = runRd(box, box.path("none.bat") + " > " + box.path("out.err"));
    EXPECT_EQ(run.exitCode, 255);
    EXPECT_EQ(box.readFile("out.err"),
              box.expand("'{root}/none.bat' is not recognized as an internal or external "
                         "command,\r\noperable program or batch file.\r\n"));
}

TEST(RdExecutable, RefusesAnIncompleteCommandLine) {
    Sandbox box;
    box.writeFile("b.bat", "@echo x\r\n");
    struct Case {
        QString arguments;
        const char* message;
    } cases[] = {
        {"", "Usage: rd BATCH > OUTPUT"},
        {box.path("b.bat"), "Usage: rd BATCH > OUTPUT"},
        {box.path("b.bat") + " >", "Usage: rd BATCH > OUTPUT"},
        {"> " + box.path("out.err"), "Usage: rd BATCH > OUTPUT"},
        {box.path("b.bat") + " > " + box.path("no folder/out.err"), "rd: cannot write"},
    };
    for (const Case& c : cases) {
        const RdRun run = runRd(box, c.arguments);
        EXPECT_NE(run.exitCode, 0) << qPrintable(c.arguments);
        EXPECT_TRUE(run.standardError.startsWith(c.message)) << qPrintable(c.arguments);
    }
    EXPECT_FALSE(QFile::exists(box.path("out.err")));
}
