/*
 * Feeds hand-written transcripts of a cgame build to readBuildOutput and checks what it reports:
 * whether the build failed, which lines are marked failed and which lines name a source place that
 * can be opened. The fixture puts real files on disk first, because a place counts only when its
 * file exists. The tests about steps put the shared opening from start() before the commands of
 * interest and pass the lines on with an exit code. The results then go through failedLines and
 * places for comparison. The last test moves between places with nextPlace.
 */
#include "modbuild/BuildOutput.h"
#include "BuildTestFiles.h"

#include "workspace/QtPrint.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace modbuild;

namespace {

// A mod with a cgame folder and its vm folder, and the output of a cgame
// build as rd writes it ("{vm}" and "{cgame}" stand for the folders).
class ModOutput : public ::testing::Test {
protected:
    // These three files are the only ones that places can resolve to. cg_gone.c and cg_view.asm,
    // which the transcripts also name, are not created.
    void SetUp() override {
        build_test::writeFile(cgame() + "/cg_main.c", "int a;\n");
        build_test::writeFile(cgame() + "/cg_draw.c", "int b;\n");
        build_test::writeFile(cgame() + "/vm/cg_main.asm", "code\n");
    }
    // Two blanks in a row in the folder name make sure that paths are not cut or squeezed at
    // blanks.
    QString cgame() const { return QDir(dir.path()).canonicalPath() + "/my  mod/cgame"; }
    QStringList expand(const QStringList& lines) const {
        QStringList out;
        // Taken by value, since QString::replace changes the string it is called on.
        for (QString line : lines)
            out << line.replace("{vm}", cgame() + "/vm").replace("{cgame}", cgame());
        return out;
    }
    // The lines marked failed, and those naming a place ("path:line").
    static QStringList failedLines(const BuildOutput& output) {
        QStringList lines;
        // failed runs parallel to lines, so one index serves both.
        for (int i = 0; i < output.lines.size(); ++i)
            if (output.failed[i])
                lines << output.lines[i];
        return lines;
    }
    static QStringList places(const BuildOutput& output) {
        QStringList found;
        // An entry with an empty path belongs to a line that names no place that can be opened.
        for (const SourcePlace& place : output.places)
            if (!place.path.isEmpty())
                found << place.path + ':' + QString::number(place.line);
        return found;
    }
    // The complaint from mkdir is part of a normal run: the clean build below starts with it too
    // and must not fail because of it.
    QStringList start() const {
        return expand({"", "{cgame}>cd {cgame}", "", "{cgame}>mkdir vm",
                       "A subdirectory or file vm already exists.", "", "{cgame}>cd vm"});
    }

    QTemporaryDir dir;
};

} // namespace

// The warning in cg_main.c opens its place but stays unmarked, because its step ends without the
// label message. In the next step that message marks all lines since the prompt, even the one
// about cg_gone.c, which gets no place.
TEST_F(ModOutput, AFailedCompileIsRedUpToTheMissingLabelAndItsPlacesOpen) {
    const QStringList lines =
        start() +
        expand({"", "{vm}>q3lcc -S {cgame}/cg_main.c",
                "{cgame}/cg_main.c:3: warning: missing return value", "",
                "{vm}>q3lcc -S {cgame}/cg_draw.c", "{cgame}/cg_draw.c:5: illegal expression",
                "{cgame}/cg_gone.c:1: a file that is not there",
                "The system cannot find the batch label specified - quit"});
    const BuildOutput output = readBuildOutput(lines, 1);
    EXPECT_TRUE(output.buildFailed);
    EXPECT_EQ(failedLines(output),
              expand({"{cgame}/cg_draw.c:5: illegal expression",
                      "{cgame}/cg_gone.c:1: a file that is not there",
                      "The system cannot find the batch label specified - quit"}));
    EXPECT_EQ(places(output), expand({"{cgame}/cg_main.c:3", "{cgame}/cg_draw.c:5"}));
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
        // The prompt for "cd .." ends the assembler's step. The blank line just before it belongs
        // to the echo and must stay unmarked.
        const QStringList lines = start() + expand({"", "{vm}>q3asm -f ../cgame"}) +
                                  c.assemblerOutput + expand({"", "{vm}>cd .."});
        const BuildOutput output = readBuildOutput(lines, c.exitCode);
        EXPECT_TRUE(output.buildFailed) << c.name;
        EXPECT_EQ(failedLines(output), c.assemblerOutput) << c.name;
        EXPECT_EQ(places(output), expand(c.places)) << c.name;
    }
}

TEST_F(ModOutput, ACleanBuildFailsOnlyByItsExitCode) {
    const QStringList lines = start() + expand({"", "{vm}>q3lcc -S {cgame}/cg_main.c", "",
                                                "{vm}>q3asm -f ../cgame", "", "{vm}>cd .."});
    const BuildOutput clean = readBuildOutput(lines, 0);
    EXPECT_FALSE(clean.buildFailed);
    EXPECT_TRUE(failedLines(clean).isEmpty());
    // Same lines, but exit code 3: the build fails although no line can be blamed.
    const BuildOutput levelOnly = readBuildOutput(lines, 3);
    EXPECT_TRUE(levelOnly.buildFailed);
    EXPECT_TRUE(failedLines(levelOnly).isEmpty());
    // Without prompts (echo off) the whole output is one step.
    const BuildOutput quiet =
        readBuildOutput(expand({"{cgame}/cg_main.c:1: illegal expression", "more"}), 0);
    // Exit code 0 does not save the build when a line reports an error. With no prompt to end the
    // step, "more" is marked as well, hence two lines.
    EXPECT_TRUE(quiet.buildFailed);
    EXPECT_EQ(failedLines(quiet).size(), 2);
}

TEST_F(ModOutput, NextPlaceWrapsRoundBothWays) {
    const QStringList lines =
        expand({"x", "{cgame}/cg_main.c:1: a", "y", "{cgame}/cg_draw.c:2: b", "z"});
    const BuildOutput output = readBuildOutput(lines, 1);
    EXPECT_EQ(nextPlace(output, 0, true), 1);
    EXPECT_EQ(nextPlace(output, 2, true), 3);
    EXPECT_EQ(nextPlace(output, 4, true), 1);
    EXPECT_EQ(nextPlace(output, 2, false), 1);
    EXPECT_EQ(nextPlace(output, 0, false), 3);
    EXPECT_EQ(nextPlace(output, -1, false), 3);
    EXPECT_EQ(nextPlace(readBuildOutput({"none"}, 0), 0, true), -1);
    EXPECT_EQ(nextPlace(readBuildOutput({}, 0), 0, true), -1);
}
