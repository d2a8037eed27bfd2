#include "BatchFile.h"
#include "BatchInterpreter.h"
#include "OutputSink.h"
#include "Sandbox.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using rd_test::Sandbox;

namespace {

struct Outcome {
    QByteArray output;
    int errorLevel;
};

Outcome interpret(const Sandbox& box, const QByteArray& batch,
                  const QProcessEnvironment& environment) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    rd::OutputSink sink(buffer);
    rd::BatchInterpreter interpreter(sink, box.root(), environment);
    const int level = interpreter.run(rd::batchLines(batch));
    return {buffer.data(), level};
}

Outcome interpret(const Sandbox& box, const QByteArray& batch) {
    return interpret(box, batch, box.environment());
}

// A batch and what it prints ("{root}" in either is the start folder) and the error level
// it ends with.
struct Case {
    const char* name;
    const char* batch;
    const char* output;
    int errorLevel;
};

void expectCases(const Sandbox& box, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        const Outcome outcome = interpret(box, box.expand(c.batch));
        EXPECT_EQ(outcome.output.toStdString(), box.expand(c.output).toStdString()) << c.name;
        EXPECT_EQ(outcome.errorLevel, c.errorLevel) << c.name;
    }
}

} // namespace

TEST(Interpreter, EchoesEachCommandAfterAnEmptyLineAndThePrompt) {
    Sandbox box;
    expectCases(
        box,
        {
            {"echo and rem", "echo hello\r\nrem a note\r\n",
             "\r\n{root}>echo hello\r\nhello\r\n\r\n{root}>rem a note\r\n", 0},
            {"@ hides the command, empty and blank lines print nothing",
             "@echo quiet\r\n\r\n   \r\n@\r\n  @  say x\r\n", "quiet\r\nx\r\n", 0},
            {"leading blanks are not echoed, trailing ones are", "   echo  two  \r\n",
             "\r\n{root}>echo  two  \r\n two  \r\n", 0},
            {"echo. and friends", "echo.\r\n@echo.on\r\n@echo:off\r\n@echo/x\r\n",
             "\r\n{root}>echo.\r\n\r\non\r\noff\r\nx\r\n", 0},
            {"echo off and on", "echo off\r\necho hidden\r\nsay x\r\necho\r\necho on\r\necho\r\n",
             "\r\n{root}>echo off\r\nhidden\r\nx\r\nECHO is off.\r\n\r\n{root}>echo\r\nECHO "
             "is on.\r\n",
             0},
            {"keywords in any case", "@ECHO Hi\r\n@EcHo OFF\r\nREM x\r\n@Echo On\r\nrEm y\r\n",
             "Hi\r\n\r\n{root}>rEm y\r\n", 0},
            {"labels and :: comments are not echoed", ":top\r\n:: note\r\n@echo x\r\n", "x\r\n", 0},
            {"LF line breaks and a last line without one", "echo a\necho b\r\n@echo c",
             "\r\n{root}>echo a\r\na\r\n\r\n{root}>echo b\r\nb\r\nc\r\n", 0},
            {"a batch made on Windows is echoed in UTF-8", "echo caf\xe9 \x80\r\n",
             "\r\n{root}>echo caf\xc3\xa9 \xe2\x82\xac\r\ncaf\xc3\xa9 \xe2\x82\xac\r\n", 0},
            {"UTF-8 text is echoed byte for byte", "@echo \xd0\xbc\xd0\xbe\xd0\xb4\r\n",
             "\xd0\xbc\xd0\xbe\xd0\xb4\r\n", 0},
            {"a drive switch changes nothing", "c:\r\n@where\r\n", "\r\n{root}>c:\r\n{root}\r\n",
             0},
        });
}

TEST(Interpreter, ChangesFolders) {
    Sandbox box;
    box.makeFolder("sub/deeper");
    box.makeFolder("my  mod/it\"s");
    box.writeFile("file.txt", "x");
    expectCases(
        box,
        {
            {"cd and back", "cd sub\r\nwhere\r\ncd ..\r\n@where\r\n",
             "\r\n{root}>cd sub\r\n\r\n{root}/sub>where\r\n{root}/sub\r\n\r\n{root}/sub>cd "
             "..\r\n{root}\r\n",
             0},
            {"cd.. cd\\ chdir /d, quotes, backslashes and keywords in capitals",
             "@cd sub\\deeper\r\n@cd..\r\n@where\r\n@CHDIR /D \"{root}\"\r\n@where\r\n@cd\\\r\n@"
             "where\r\n",
             "{root}/sub\r\n{root}\r\n/\r\n", 0},
            {"the root is its own parent", "@cd /\r\n@cd ..\r\n@cd ..\\..\\x\\..\r\n@cd\r\n",
             "/\r\n", 0},
            {"a missing folder", "cd missing\r\n@cd\r\n",
             "\r\n{root}>cd missing\r\nThe system cannot find the path specified.\r\n{root}\r\n",
             1},
            {"a file is no folder", "@cd file.txt\r\n", "The directory name is invalid.\r\n", 1},
            {"cd alone prints the folder", "@cd sub\r\n@cd\r\n", "{root}/sub\r\n", 0},
            {"blanks kept, quoted or not, and a doubled quote inside quotes",
             "@cd \"{root}/my  mod\"\r\n@cd\r\n@cd {root}/my  mod\r\n@cd\r\n@cd "
             "\"it\"\"s\"\r\n@cd\r\n",
             "{root}/my  mod\r\n{root}/my  mod\r\n{root}/my  mod/it\"s\r\n", 0},
        });
}

TEST(Interpreter, MakesFoldersAndReportsExistingOnes) {
    Sandbox box;
    expectCases(box,
                {
                    {"mkdir vm twice", "mkdir vm\r\nmkdir vm\r\n",
                     "\r\n{root}>mkdir vm\r\n\r\n{root}>mkdir vm\r\nA subdirectory or "
                     "file vm already exists.\r\n",
                     1},
                    {"a later success leaves the error level", "@md vm\r\n@md new\r\n",
                     "A subdirectory or file vm already exists.\r\n", 1},
                    {"several, nested, quoted", "@md a\\b \"c d\" vm\r\n",
                     "A subdirectory or file vm already exists.\r\n", 1},
                    {"no name", "@mkdir\r\n", "The syntax of the command is incorrect.\r\n", 1},
                });
    EXPECT_TRUE(QDir(box.path("a/b")).exists());
    EXPECT_TRUE(QDir(box.path("c d")).exists());
    EXPECT_TRUE(QDir(box.path("new")).exists());
}

TEST(Interpreter, JumpsToLabels) {
    Sandbox box;
    expectCases(
        box, {
                 {"forward, with a colon, any case",
                  "@goto skip\r\n@echo no\r\n:SKIP\r\n@echo "
                  "yes\r\n@goto :End\r\n@echo no\r\n:end\r\n",
                  "yes\r\n", 0},
                 {"wraps round to the top",
                  "@goto down\r\n:up\r\n@echo up\r\n@goto :eof\r\n:down "
                  "trailing words\r\n@echo down\r\n@goto up\r\n",
                  "down\r\nup\r\n", 0},
                 {"a missing label ends the batch", "goto nowhere\r\n@echo after\r\n",
                  "\r\n{root}>goto nowhere\r\nThe system cannot find the batch label specified - "
                  "nowhere\r\n",
                  1},
                 {"no label", "@goto\r\n@echo after\r\n",
                  "No batch label specified to GOTO command.\r\n", 1},
             });
}

TEST(Interpreter, TestsErrorLevelsAndFiles) {
    Sandbox box;
    box.makeFolder("sub");
    expectCases(
        box, {
                 {"errorlevel N holds when the level is N or more",
                  "@status 3\r\n@if errorlevel 3 echo ge3\r\n@if errorlevel 4 echo ge4\r\n@if not "
                  "errorlevel 4 echo lt4\r\n@if not errorlevel 3 echo lt3\r\n@IF NOT ERRORLEVEL 10 "
                  "say x\r\n",
                  "ge3\r\nlt4\r\nx\r\n", 0},
                 {"the command of an if is not echoed again", "if errorlevel 0 echo yes\r\n",
                  "\r\n{root}>if errorlevel 0 echo yes\r\nyes\r\n", 0},
                 {"if runs goto", "@status 1\r\n@if errorlevel 1 goto quit\r\n@echo no\r\n",
                  "The system cannot find the batch label specified - quit\r\n", 1},
                 {"exist",
                  "@if exist sub echo yes\r\n@if not exist nothing echo no\r\n@if exist "
                  "nothing echo never\r\n",
                  "yes\r\nno\r\n", 0},
                 {"a malformed if ends the batch", "@if errorlevel x echo y\r\n@echo after\r\n",
                  "The syntax of the command is incorrect.\r\n", 255},
                 {"an if without a command", "@if errorlevel 1\r\n@echo after\r\n",
                  "The syntax of the command is incorrect.\r\n", 255},
             });
}

TEST(Interpreter, ExitEndsTheBatch) {
    Sandbox box;
    expectCases(box, {
                         {"keeps the level", "@status 4\r\n@exit\r\n@echo no\r\n", "", 4},
                         {"exit /b N", "@exit /b 7\r\n@echo no\r\n", "", 7},
                         {"exit N", "@exit 3\r\n@echo no\r\n", "", 3},
                         {"EXIT/B N", "@EXIT/B 2\r\n", "", 2},
                     });
}

TEST(Interpreter, RunsProgramsWithoutAShell) {
    Sandbox box;
    box.addTool("tools/local", "echo \"local $*\"");
    box.addTool("here", "echo here");
    box.writeFile("bin/junk", "\x7f"
                              "ELF not a program");
    box.writeFile("bin/noshebang", "echo run by a shell");
    for (const char* file : {"bin/junk", "bin/noshebang"})
        QFile::setPermissions(box.path(file), QFile::ReadOwner | QFile::ExeOwner);
    expectCases(
        box,
        {
            {"quotes group blanks and are removed", "@say \"a b\"  c \"\"d\"\" \"x\"\"y\"\r\n",
             "a b\r\nc\r\nd\r\nx\"y\r\n", 0},
            {"arguments reach tools in the file system's encoding", "@say caf\xe9\r\n",
             "caf\xc3\xa9\r\n", 0},
            {"no shell expands anything", "@say $HOME * `x` ;ls\r\n",
             "$HOME\r\n*\r\n`x`\r\n;ls\r\n", 0},
            {".exe falls back to the bare name",
             "@say.exe one\r\n@c:\\quake3\\bin_nt\\say.exe two\r\n@tools\\local.exe "
             "three\r\n@./tools/local four\r\n@\"{root}/tools/local\" five\r\n",
             "one\r\ntwo\r\nlocal three\r\nlocal four\r\nlocal five\r\n", 0},
            {"the current folder is not searched for a bare name", "@here\r\n@./here\r\n",
             "'here' is not recognized as an internal or external command,\r\noperable program "
             "or batch file.\r\nhere\r\n",
             0},
            {"unknown program", "nosuchtool a b\r\n",
             "\r\n{root}>nosuchtool a b\r\n'nosuchtool' is not recognized as an internal or "
             "external command,\r\noperable program or batch file.\r\n",
             9009},
            {"a missing relative tool is not looked for elsewhere", "@tools\\say.exe x\r\n",
             "'tools\\say.exe' is not recognized as an internal or external command,\r\noperable "
             "program or batch file.\r\n",
             9009},
            {"files that are no programs are not run, not even by a shell",
             "@junk\r\n@noshebang\r\n",
             "The system cannot execute the specified program.\r\nThe system cannot execute "
             "the specified program.\r\n",
             1},
            {"the level is the exit code", "@status 5\r\n", "", 5},
            {"a killed tool fails", "@crash\r\n@if errorlevel 1 goto quit\r\n",
             "The system cannot find the batch label specified - quit\r\n", 1},
            {"tools run in the current folder", "@cd tools\r\n@where\r\n", "{root}/tools\r\n", 0},
        });
    EXPECT_EQ(interpret(box, "@crash\r\n").errorLevel, 128 + 11);
}

TEST(Interpreter, PassesToolOutputThroughWithCrLf) {
    Sandbox box;
    expectCases(box, {
                         {"line breaks", "@crlf\r\n", "dos\r\nunix\r\nlone\rend\r\n", 0},
                         {"both channels in the order written", "@mixed\r\n",
                          "out1\r\nerr1\r\nout2\r\nerr2\r\nout3\r\n", 0},
                         {"no final line break", "nonl\r\necho next\r\n",
                          "\r\n{root}>nonl\r\nno line break\r\n{root}>echo next\r\nnext\r\n", 0},
                     });
}

TEST(Interpreter, RelativeSearchFoldersCountFromTheCurrentFolder) {
    Sandbox box;
    box.addTool("sub/tool", "echo found");
    QProcessEnvironment environment = box.environment();
    environment.insert("PATH", "sub");
    EXPECT_EQ(interpret(box, "@tool\r\n", environment).output, QByteArray("found\r\n"));
    EXPECT_EQ(interpret(box, "@cd sub\r\n@tool\r\n", environment).errorLevel, 9009);
}
