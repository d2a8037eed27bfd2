/*
 * Feeds printed build output to a BuildOutputReader one line at a time and checks what it reports.
 * A recording sink collects the lines, their failed marks, severities and places, and the ended
 * steps, while counts and kept messages are read from the reader itself. The fixture makes a small
 * mod on disk, because a place is reported only for a file that exists, and supplies the opening
 * lines of a cgame build. Each test adds the rest of the output and an exit code, passes them
 * through read(), and then looks at the recorder and the returned reader.
 */
#include "modbuild/BuildOutput.h"
#include "BuildTestFiles.h"

#include "workspace/QtPrint.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace modbuild;

namespace {

// The reader's results as the pane would show them at the end: each line,
// whether it is failed (as it came or marked so later), and its place.
class Recorder : public BuildOutputSink {
public:
    void lineRead(const ReadLine& line) override {
        // The index equals the number of lines already stored, so a skipped or repeated line shows
        // up at once.
        EXPECT_EQ(line.index, lines.size()) << "lines come in order, each once";
        lines << line.text;
        // What is known when the line arrives; stepFailed() can still turn it to true later.
        failed << line.inFailedStep;
        severities << line.severity;
        places << (line.place.path.isEmpty()
                       ? QString()
                       : line.place.path + ':' + QString::number(line.place.line));
    }
    void stepFailed(qint64 from, qint64 to) override {
        for (qint64 i = from; i < to; ++i)
            failed[i] = true;
    }
    void stepEnded(const StepStart& step, bool stepFailed) override {
        steps << step.command + (stepFailed ? " (failed)" : "");
    }
    // A line counts if its step failed or if it is an error by itself.
    QStringList failedLines() const {
        QStringList shown;
        for (int i = 0; i < lines.size(); ++i)
            if (failed[i] || severities[i] == LineSeverity::Error)
                shown << lines[i];
        return shown;
    }
    QStringList placed() const {
        QStringList shown;
        for (const QString& place : places)
            if (!place.isEmpty())
                shown << place;
        return shown;
    }

    QStringList lines;
    QList<bool> failed;
    QList<LineSeverity> severities;
    QStringList places;
    QStringList steps;
};

// A mod with a cgame folder and its vm folder, and the output of a cgame
// build as rd writes it ("{vm}" and "{cgame}" stand for the folders).
class ModOutput : public ::testing::Test {
protected:
    // cg_gone.c is left out on purpose, so a message naming it gets no place. cg_main.asm is there
    // for assembler messages that name cg_main without an ending.
    void SetUp() override {
        build_test::writeFile(cgame() + "/cg_main.c", "int a;\n");
        build_test::writeFile(cgame() + "/cg_draw.c", "int b;\n");
        build_test::writeFile(cgame() + "/vm/cg_main.asm", "code\n");
    }
    // The canonical path resolves links in the temporary folder's path, so it can match the paths
    // reported. The two spaces in "my  mod" would reveal code that splits or squeezes paths at
    // spaces.
    QString cgame() const { return QDir(dir.path()).canonicalPath() + "/my  mod/cgame"; }
    QStringList expand(const QStringList& lines) const {
        QStringList out;
        for (QString line : lines)
            out << line.replace("{vm}", cgame() + "/vm").replace("{cgame}", cgame());
        return out;
    }
    // A blank line and a prompt open each step. The complaint from mkdir must not count as a
    // failure: the clean build test expects no failed lines after it.
    QStringList start() const {
        return expand({"", "{cgame}>cd {cgame}", "", "{cgame}>mkdir vm",
                       "A subdirectory or file vm already exists.", "", "{cgame}>cd vm"});
    }
    // Reads the lines one by one, as they come, and ends the output.
    BuildOutputReader& read(const QStringList& lines, int rdExitCode) {
        // Starts over with an empty recorder and a new reader, so a reference returned by an
        // earlier call is no longer valid after this one.
        recorder = Recorder();
        reader = std::make_unique<BuildOutputReader>(recorder);
        for (const QString& line : lines)
            reader->read(line);
        reader->finish(rdExitCode);
        EXPECT_EQ(recorder.lines, lines) << "every line shown as printed";
        return *reader;
    }

    QTemporaryDir dir;
    Recorder recorder;
    // Declared after recorder, so it is destroyed first and never outlives the sink it was given.
    std::unique_ptr<BuildOutputReader> reader;
};

} // namespace

TEST_F(ModOutput, AFailedCompileIsRedUpToTheMissingLabelAndItsPlacesOpen) {
    const QStringList lines =
        start() + expand({"", "{vm}>q3lcc -S {cgame}/cg_main.c",
                          "{cgame}/cg_main.c:3: warning: missing return value", "",
                          "{vm}>q3lcc -S {cgame}/cg_draw.c", "q3lcc's own line before the error",
                          "", "{cgame}/cg_draw.c:5: illegal expression",
                          "{cgame}/cg_gone.c:1: a file that is not there",
                          "The system cannot find the batch label specified - quit"});
    const BuildOutputReader& output = read(lines, 1);
    EXPECT_TRUE(output.buildFailed());
    // Red starts with the compiler's own line, before the error itself, because the whole output
    // of the step is marked. The warning from the step before stays out.
    EXPECT_EQ(
        recorder.failedLines(),
        expand({"q3lcc's own line before the error", "", "{cgame}/cg_draw.c:5: illegal expression",
                "{cgame}/cg_gone.c:1: a file that is not there",
                "The system cannot find the batch label specified - quit"}));
    EXPECT_EQ(recorder.placed(), expand({"{cgame}/cg_main.c:3", "{cgame}/cg_draw.c:5"}));
    EXPECT_EQ(output.warningCount(), 1);
    // Two lines look like errors, but the one for cg_gone.c names no existing file and is not kept
    // as a message.
    ASSERT_EQ(output.errorMessages().size(), 1);
    // A message's line is its index in the whole output, blank lines and prompts included, and not
    // a line number in the source.
    EXPECT_EQ(output.errorMessages()[0].line,
              lines.indexOf(expand({"{cgame}/cg_draw.c:5: illegal expression"})[0]));
    ASSERT_EQ(output.warningMessages().size(), 1);
    EXPECT_EQ(recorder.steps.last(), "q3lcc -S " + cgame() + "/cg_draw.c (failed)");
}

TEST_F(ModOutput, AssemblerErrorsFailTheBuildThoughTheBatchGoesOn) {
    const struct {
        const char* name;
        QStringList assemblerOutput;
        int exitCode;
        QStringList places;
    } cases[] = {
        {"a located error, relative to the step's folder, without .asm",
         {"cg_main:4 error: symbol undef undefined"},
         1,
         {"{vm}/cg_main.asm:4"}},
        {"the banner",
         {"", "************ ERROR ************",
          "Error opening cg_view.asm: No such file or directory"},
         1,
         {}},
        {"an assembler that is not there",
         {"'q3asm' is not recognized as an internal or external command,",
          "operable program or batch file."},
         255,
         {}},
    };
    for (const auto& c : cases) {
        // The prompt for cd .. after the assembler's output shows that the batch went on, so the
        // failure must be pinned to the step before it.
        const QStringList lines = start() + expand({"", "{vm}>q3asm -f ../cgame"}) +
                                  c.assemblerOutput + expand({"", "{vm}>cd .."});
        const BuildOutputReader& output = read(lines, c.exitCode);
        EXPECT_TRUE(output.buildFailed()) << c.name;
        // Exactly the assembler's lines, including the blank one before the banner, and neither
        // the prompts nor the later step.
        EXPECT_EQ(recorder.failedLines(), c.assemblerOutput) << c.name;
        EXPECT_EQ(recorder.placed(), expand(c.places)) << c.name;
        EXPECT_TRUE(recorder.steps.contains("q3asm -f ../cgame (failed)")) << c.name;
    }
}

TEST_F(ModOutput, ACleanBuildFailsOnlyByItsExitCode) {
    const QStringList lines = start() + expand({"", "{vm}>q3lcc -S {cgame}/cg_main.c", "",
                                                "{vm}>q3asm -f ../cgame", "", "{vm}>cd .."});
    const BuildOutputReader& clean = read(lines, 0);
    EXPECT_FALSE(clean.buildFailed());
    EXPECT_TRUE(recorder.failedLines().isEmpty());
    EXPECT_EQ(recorder.steps,
              (QStringList{"cd " + cgame(), "mkdir vm", "cd vm",
                           "q3lcc -S " + cgame() + "/cg_main.c", "q3asm -f ../cgame", "cd .."}));
    // The same lines with exit code 3: the build fails, yet no line or step is to blame, so
    // nothing is marked.
    const BuildOutputReader& levelOnly = read(lines, 3);
    EXPECT_TRUE(levelOnly.buildFailed());
    EXPECT_TRUE(recorder.failedLines().isEmpty());
    // Without prompts (echo off) the whole output is one step.
    const BuildOutputReader& quiet =
        read(expand({"{cgame}/cg_main.c:1: illegal expression", "more"}), 0);
    // Fails in spite of exit code 0, because of the error message. "more" is marked too, as it
    // belongs to the same single step.
    EXPECT_TRUE(quiet.buildFailed());
    EXPECT_EQ(recorder.failedLines().size(), 2);
}

TEST_F(ModOutput, MessagesPastTheLimitAreCountedNotKept) {
    QStringList lines;
    // Five more than the limit, so the count and the kept list must differ by exactly five.
    for (int i = 0; i < BuildOutputReader::kMessageLimit + 5; ++i)
        lines << cgame() + "/cg_main.c:1: warning: again";
    const BuildOutputReader& output = read(lines, 0);
    EXPECT_EQ(output.warningCount(), BuildOutputReader::kMessageLimit + 5);
    EXPECT_EQ(output.warningMessages().size(), BuildOutputReader::kMessageLimit);
    // Warnings alone, however many, do not fail a build whose exit code is 0.
    EXPECT_FALSE(output.buildFailed());
}
