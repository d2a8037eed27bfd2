// Each tool's parser read from a table of lines the real tools printed
// (ioquake3's q3lcc, q3cpp and q3asm, gcc 12, binutils' windres), with the
// files they name made in a scratch mod; "{d}" stands for its folder.
#include "modbuild/ToolLineParsers.h"
#include "BuildTestFiles.h"
#include "platform/InterpreterText.h"

#include "workspace/QtPrint.h"
#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace modbuild;
using Status = LineReading::Status;

namespace {

// Gives the parsers a mod on disk, because a place becomes a link only if its file exists. Names
// such as gone.c are left out on purpose.
class ToolLines : public ::testing::Test {
protected:
    void SetUp() override {
        // Their one line is enough even for a place like w.c:8, since a link's line is not held
        // against the file's length.
        for (const char* file : {"w.c", "w2.c", "e.c", "inc.h", "cpp1.c", "cpp2.c", "cpp3.c",
                                 "cppw.c", "cppw3.c", "cppw4.c", "g c.c", "h.h", "l.c", "b.rc",
                                 "c.rc", "sub/b.rc", "game/q_shared.h", "cgame/cg_local.h"})
            build_test::writeFile(root() + '/' + file, "int x;\n");
        build_test::writeFile(root() + "/vm/good.asm",
                              "export vmMain\ncode\nproc vmMain 8 4\nfile \"../good.c\"\nline 2\n"
                              ";2:int vmMain(int cmd) {\nline 4\n;4:    r = helper(cmd);\n"
                              "ADDRFP4 0\nINDIRI4\nARGI4\nADDRLP4 4\nADDRGP4 helper\nCALLI4\n"
                              "ADDRGP4 other\n");
        build_test::writeFile(root() + "/good.c", "int helper(int a);\n");
        // Hand-written, without line information.
        build_test::writeFile(root() + "/vm/dup.asm", "export helper\ncode\n");
    }
    // Links of the temporary folder's path are resolved, so that the paths can be compared as
    // text.
    QString root() const { return QDir(dir.path()).canonicalPath(); }
    // Read as UTF-8, because gcc's curly quotes are written as bytes in the table.
    QString expand(const char* text) const {
        return QString::fromUtf8(text).replace("{d}", root());
    }

    QTemporaryDir dir;
};

// One printed line and the reading expected of it. Where linked is nullptr the reading must have
// no link, and span is not looked at.
struct Case {
    const char* line;
    const char* folder; // the step's folder, below {d}
    // Handled is a complete message, InProgress one that further lines may belong to, such as
    // gcc's source excerpt or the text after q3asm's banner. NotHandled leaves the line to other
    // parsers.
    Status status;
    LineSeverity severity;
    // The column is 0 where the tool prints none.
    const char* linked; // the place, "{d}/file:line:column"; nullptr for none
    const char* span;   // the part of the line that names it
};

using Factory = std::function<std::unique_ptr<LineParser>()>;

} // namespace

TEST_F(ToolLines, EachToolReadsItsOwnLinesAndNoOthers) {
    const auto H = Status::Handled;
    const auto P = Status::InProgress;
    const auto N = Status::NotHandled;
    const auto None = LineSeverity::None;
    const auto Note = LineSeverity::Note;
    const auto Warn = LineSeverity::Warning;
    const auto Err = LineSeverity::Error;
    // The tables hold the edge cases too. When q3lcc names a source and then a header, the link
    // goes to the header. A line number of 0, one too large for an int, or a file that is not
    // there makes a q3lcc line unhandled; q3cpp's "cpp:" prefix is enough to keep such a line an
    // error without a link. q3cpp prints no severity of its own, so the message text decides: a
    // macro redefinition is an error, a file without a final newline a warning. Lines of other
    // tools must come back as NotHandled.
    const struct {
        const char* tool;
        Factory make;
        std::vector<Case> cases;
    } tools[] = {
        {"q3lcc",
         makeLccLineParser,
         {
             {"{d}/w.c:3: warning: missing return value", "vm", H, Warn, "{d}/w.c:3:0",
              "{d}/w.c:3"},
             {"../w.c:5: operands of = have illegal types `pointer to char' and `int'", "vm", H,
              Err, "{d}/w.c:5:0", "../w.c:5"},
             {"../w.c:6: illegal return type; found `pointer to char' expected `int'", "vm", H, Err,
              "{d}/w.c:6:0", "../w.c:6"},
             {"../w.c:8: syntax error; found `}' expecting `;'", "vm", H, Err, "{d}/w.c:8:0",
              "../w.c:8"},
             {"../e.c: ../inc.h:1: syntax error; found `}' expecting `;'", "vm", H, Err,
              "{d}/inc.h:1:0", "../inc.h:1"},
             {"../e.c:2: undeclared identifier `y'", "vm", H, Err, "{d}/e.c:2:0", "../e.c:2"},
             {"../w2.c:4: warning: overflow in converting constant expression from `int' to "
              "`unsigned int'",
              "vm", H, Warn, "{d}/w2.c:4:0", "../w2.c:4"},
             {"../w2.c:9: warning: shifting an `int' by 40 bits is undefined", "vm", H, Warn,
              "{d}/w2.c:9:0", "../w2.c:9"},
             {"/opt/ioq3/build/tools/Release/q3lcc: can't find `nothere.c'", "vm", H, Err, nullptr,
              nullptr},
             {"q3lcc: -x ignored", "vm", H, Warn, nullptr, nullptr},
             {"{d}/gone.c:1: a file that is not there", "vm", N, None, nullptr, nullptr},
             {"../w.c:99999999999999999999: overflow", "vm", N, None, nullptr, nullptr},
             {"../w.c:0: no line zero", "vm", N, None, nullptr, nullptr},
             {"Compiling...", "vm", N, None, nullptr, nullptr},
         }},
        {"q3cpp",
         makeCppLineParser,
         {
             {"cpp: ../cpp1.c:1 Could not find include file \"missing.h\"", "vm", H, Err,
              "{d}/cpp1.c:1:0", "../cpp1.c:1"},
             {"cpp: ../cpp2.c:1 #error directive: stop here", "vm", H, Err, "{d}/cpp2.c:1:0",
              "../cpp2.c:1"},
             {"cpp: ../cpp3.c:1 Syntax error in #if/#elsif", "vm", H, Err, "{d}/cpp3.c:1:0",
              "../cpp3.c:1"},
             {"cpp: ../cppw.c:2 Macro redefinition of A", "vm", H, Err, "{d}/cppw.c:2:0",
              "../cppw.c:2"},
             {"cpp: ../cppw3.c:1 #warning directive: look here", "vm", H, Warn, "{d}/cppw3.c:1:0",
              "../cppw3.c:1"},
             {"cpp: ../cppw3.c:2 No newline at end of file", "vm", H, Warn, "{d}/cppw3.c:2:0",
              "../cppw3.c:2"},
             {"cpp: ../cppw4.c:1 Unknown preprocessor control foo", "vm", H, Warn,
              "{d}/cppw4.c:1:0", "../cppw4.c:1"},
             {"cpp: {d}/game/q_shared.h:12 {d}/cgame/cg_local.h:3 Syntax error in #if/#elsif", "vm",
              H, Err, "{d}/game/q_shared.h:12:0", "{d}/game/q_shared.h:12"},
             {"cpp: ../gone.c:1 Could not find include file \"x.h\"", "vm", H, Err, nullptr,
              nullptr},
             {"../w.c:8: syntax error; found `}' expecting `;'", "vm", N, None, nullptr, nullptr},
         }},
        {"q3asm",
         makeAsmLineParser,
         {
             // The C line the compiler's line information names before it.
             {"good:15 error: symbol helper undefined", "vm", H, Err, "{d}/good.c:4:0", "good:15"},
             {"good:3 error: symbol x undefined", "vm", H, Err, "{d}/vm/good.asm:3:0", "good:3"},
             {"dup:7 Multiple definitions for vmMain", "vm", H, Err, "{d}/vm/dup.asm:7:0", "dup:7"},
             {"dup:8 Unknown token: BOGUS", "vm", H, Err, "{d}/vm/dup.asm:8:0", "dup:8"},
             {"************ ERROR ************", "vm", P, Err, nullptr, nullptr},
             {"gone:8 Unknown token: BOGUS", "vm", N, None, nullptr, nullptr},
             {"{d}/vm>q3asm -f ../cgame", "vm", N, None, nullptr, nullptr},
         }},
        {"gcc",
         makeGccLineParser,
         {
             {"In file included from g c.c:1:", "", H, Note, "{d}/g c.c:1:0", "g c.c:1"},
             {"                 from {d}/h.h:3,", "", H, Note, "{d}/h.h:3:0", "{d}/h.h:3"},
             {"h.h:1:23: error: expected \xe2\x80\x98;\xe2\x80\x99 before "
              "\xe2\x80\x98}\xe2\x80\x99 "
              "token",
              "", P, Err, "{d}/h.h:1:23", "h.h:1:23"},
             {"g c.c:2:24: warning: initialization of \xe2\x80\x98int\xe2\x80\x99 from "
              "\xe2\x80\x98"
              "char *\xe2\x80\x99 makes integer from pointer without a cast [-Wint-conversion]",
              "", P, Warn, "{d}/g c.c:2:24", "g c.c:2:24"},
             {"g c.c:2:36: note: each undeclared identifier is reported only once for each "
              "function it appears in",
              "", P, Note, "{d}/g c.c:2:36", "g c.c:2:36"},
             {"g c.c:4:2: warning: #warning careful [-Wcpp]", "", P, Warn, "{d}/g c.c:4:2",
              "g c.c:4:2"},
             {"c.rc:1:10: fatal error: nohdr.h: No such file or directory", "", P, Err,
              "{d}/c.rc:1:10", "c.rc:1:10"},
             {"cc1: fatal error: nothere.c: No such file or directory", "", H, Err, nullptr,
              nullptr},
             {"collect2: error: ld returned 1 exit status", "", H, Err, nullptr, nullptr},
             {"l.c:(.text+0xa): undefined reference to `undefined_fn'", "", H, Err, nullptr,
              nullptr},
             {"compilation terminated.", "", H, None, nullptr, nullptr},
             {"h.h: In function \xe2\x80\x98h\xe2\x80\x99:", "", N, None, nullptr, nullptr},
             {"/usr/bin/ld: /tmp/ccCr9M4o.o: in function `main':", "", N, None, nullptr, nullptr},
             {"    1 | int h(void) { return 0 }", "", N, None, nullptr, nullptr},
             {"../w.c:8: syntax error; found `}' expecting `;'", "vm", N, None, nullptr, nullptr},
         }},
        {"windres",
         makeResourceCompilerLineParser,
         {
             {"x86_64-w64-mingw32-windres: b.rc:4: syntax error", "", H, Err, "{d}/b.rc:4:0",
              "b.rc:4"},
             {"x86_64-w64-mingw32-windres: sub/b.rc:4: syntax error", "", H, Err,
              "{d}/sub/b.rc:4:0", "sub/b.rc:4"},
             {"x86_64-w64-mingw32-windres: can't open icon file `missing.ico': No such file or "
              "directory",
              "", H, Err, nullptr, nullptr},
             {"x86_64-w64-mingw32-windres: preprocessing failed.", "", H, Err, nullptr, nullptr},
             {"src: not a resource compiler", "", N, None, nullptr, nullptr},
         }},
    };
    for (const auto& tool : tools) {
        for (const Case& c : tool.cases) {
            const QString line = expand(c.line);
            // Shows the line as it stands in the table, with {d}, so that a failing case can be
            // found there.
            const std::string shown = std::string(tool.tool) + ": " + c.line;
            // An empty folder means the mod's root itself, without a slash at its end.
            const QString folder = QString(c.folder).isEmpty() ? root() : root() + '/' + c.folder;
            // A new parser for every line keeps a message in progress from changing how the next
            // case is read.
            const LineReading reading = tool.make()->read({line, folder});
            EXPECT_EQ(reading.status, c.status) << shown;
            EXPECT_EQ(reading.severity, c.severity) << shown;
            // Nothing more can be compared without a link, and first() must not be called on an
            // empty list.
            if (!c.linked) {
                EXPECT_TRUE(reading.links.isEmpty()) << shown;
                continue;
            }
            ASSERT_FALSE(reading.links.isEmpty()) << shown;
            // The first link is the one compared. The q3cpp line that names q_shared.h:12 and then
            // cg_local.h:3 must give q_shared.h first.
            const OutputLink& link = reading.links.first();
            EXPECT_EQ(QString("%1:%2:%3").arg(link.path).arg(link.line).arg(link.column),
                      expand(c.linked))
                << shown;
            EXPECT_EQ(line.mid(link.start, link.length), expand(c.span)) << shown;
        }
    }
}

// Here one chain reads all the lines, as in a build, and remembers the folder of the last prompt
// and a message that has begun. The order of the table is thus part of the test.
TEST_F(ToolLines, TheChainReadsEachLineInItsStepsFolderAndFollowsMessagesOver) {
    // In "{d}/odd>name>q3lcc x.c" either ">" could end the folder. {d}/odd does not exist, so the
    // second one does.
    build_test::writeFile(root() + "/odd>name/x.c", "int x;\n");
    auto chain = makeBuildParserChain();
    // The folder that holds until the first prompt names another.
    chain->setFolder(root());
    // h.h:1:23 comes twice to show the folder at work: read in vm, h.h is not there and the error
    // has no link, while ../h.h leads to {d}/h.h. "Error opening" counts as an error directly
    // after the banner and not one line later. The excerpt lines below a gcc error have no
    // severity of their own, and the interpreter's message about a batch label is an error without
    // any tool.
    const struct {
        const char* line;
        LineSeverity severity;
        const char* linked; // nullptr: none
    } lines[] = {
        {"", LineSeverity::None, nullptr},
        {"{d}/vm>q3lcc ../w.c", LineSeverity::None, nullptr},
        {"../w.c:3: warning: missing return value", LineSeverity::Warning, "{d}/w.c:3"},
        {"", LineSeverity::None, nullptr},
        // A folder holding ">" is found too.
        {"{d}/odd>name>q3lcc x.c", LineSeverity::None, nullptr},
        {"x.c:1: syntax error", LineSeverity::Error, "{d}/odd>name/x.c:1"},
        {"", LineSeverity::None, nullptr},
        {"{d}/vm>q3asm -f ../cgame", LineSeverity::None, nullptr},
        {"", LineSeverity::None, nullptr},
        {"************ ERROR ************", LineSeverity::Error, nullptr},
        {"Error opening nothere.asm: No such file or directory", LineSeverity::Error, nullptr},
        {"Error opening nothere.asm: only right after the banner", LineSeverity::None, nullptr},
        {"h.h:1:23: error: expected ';' before '}' token", LineSeverity::Error, nullptr},
        {"{d}/vm>gcc ../h.h", LineSeverity::None, nullptr},
        {"../h.h:1:23: error: expected ';' before '}' token", LineSeverity::Error, "{d}/h.h:1"},
        {"    1 | int h(void) { return 0 }", LineSeverity::None, nullptr},
        {"      |                       ^~", LineSeverity::None, nullptr},
        {"The system cannot find the batch label specified - quit", LineSeverity::Error, nullptr},
    };
    for (const auto& l : lines) {
        const LineReading reading = chain->read(expand(l.line));
        EXPECT_EQ(reading.severity, l.severity) << l.line;
        // The first link as path and line; the column is left out here.
        const QString linked =
            reading.links.isEmpty()
                ? QString()
                : reading.links.first().path + ':' + QString::number(reading.links.first().line);
        EXPECT_EQ(linked, l.linked ? expand(l.linked) : QString()) << l.line;
    }
    // Messages do not move the folder; the last prompt, gcc's in vm, still holds.
    EXPECT_EQ(chain->folder(), root() + "/vm");
}

// Every text rd prints, as it prints it, is rd's to the build output, and
// tells of a failure exactly when rd means one.
TEST_F(ToolLines, EveryMessageOfRdIsRecognised) {
    // Goes through the messages by number, so one added to the list is covered without a change
    // here.
    for (int m = 0; m < interpreter_text::kMessageCount; ++m) {
        const auto message = interpreter_text::Message(m);
        // The name fills the place of a file or command in the messages that have one. A text may
        // have several lines, and lineCount must agree with the split.
        const QStringList printed =
            interpreter_text::text(message, "some name").split(QStringLiteral("\r\n"));
        EXPECT_EQ(printed.size(), interpreter_text::lineCount(message)) << m;
        // One chain for all the lines of a message, because a later line may be read as part of
        // the one before it.
        auto chain = makeBuildParserChain();
        for (const QString& line : printed) {
            const LineReading reading = chain->read(line);
            EXPECT_TRUE(reading.isOwn()) << line.toStdString();
            EXPECT_EQ(reading.severity, interpreter_text::isFailure(message) ? LineSeverity::Error
                                                                             : LineSeverity::None)
                << line.toStdString();
            // A single line must be enough to tell the message, so no two messages may share a
            // line.
            const auto recognised = interpreter_text::recognise(line);
            ASSERT_TRUE(recognised) << line.toStdString();
            EXPECT_EQ(recognised->message, message) << line.toStdString();
        }
    }
    // The echo is an empty line followed by the prompt, folder and command joined by ">".
    const QStringList echo =
        interpreter_text::commandEcho(root(), "q3lcc -S x.c").split(QStringLiteral("\r\n"));
    ASSERT_EQ(echo.size(), 2);
    EXPECT_EQ(echo[0], "");
    // This chain was given no folder: the prompt alone must supply it, together with the command.
    const LineReading prompt = makeBuildParserChain()->read(echo[1]);
    // Stops the test here, since the step is used in the next two lines.
    ASSERT_TRUE(prompt.step);
    EXPECT_EQ(prompt.step->folder, root());
    EXPECT_EQ(prompt.step->command, "q3lcc -S x.c");
}
