/*
 * Checks the batch text that composeExeBatch makes from source files, resource files and settings.
 * Its lines come in a fixed order: change to the first source's folder, compile each source,
 * compile each resource, then link. The tests start from winExePreset, change single settings and
 * compare the lines, which batchLines splits and checks for their final line break. Separate cases
 * cover the object names and the refusals.
 */
#include "modbuild/ExeBatch.h"
#include "modbuild/BuildRunSteps.h"
#include "platform/TextFile.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace modbuild;

namespace {

// params, sufparam and lrcparams are not set here. Their empty places still leave their blanks in
// the command lines, which explains the double and trailing blanks expected below.
Settings winExePreset() {
    Settings settings;
    settings.comPath = "lcc.exe";
    settings.lnkPath = "lcclnk.exe";
    settings.lnkparams = "-subsystem windows";
    settings.lrcPath = "lrc.exe";
    return settings;
}

const QStringList sources{"c:\\proj\\main.c", "c:\\proj\\util.c"};
const QStringList resources{"c:\\proj\\app.rc"};

QStringList batchLines(const ComposedBatch& batch) {
    QStringList lines = batch.text.split("\r\n");
    // Text that ends in CR LF splits into one extra empty piece. It is checked and removed here,
    // so a last line that is itself empty is kept.
    EXPECT_EQ(lines.takeLast(), QString()) << "every line ends in CR LF";
    return lines;
}

} // namespace

TEST(ExeBatch, WinExeExampleComesOutByteForByte) {
    const ComposedBatch batch = composeExeBatch(sources, resources, winExePreset());
    ASSERT_TRUE(batch.ready);
    EXPECT_EQ(batch.path, "c:\\proj\\twscom.bat");
    QFile golden(TARNWIX_SOURCE_DIR "/tests/modbuild/golden/exe_example.bat");
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // Compares the encoded bytes, so line ends and blanks in the golden file count too.
    EXPECT_EQ(platform::encodeSystemText(batchFileText(batch.text)), golden.readAll());
}

TEST(ExeBatch, OptionsKeepTheirPlacesAndTheCompilerTypeChangesNothing) {
    Settings settings = winExePreset();
    settings.params = "-O -g";
    settings.sufparam = "-DX";
    settings.lrcparams = "-v";
    const ComposedBatch batch = composeExeBatch(sources, resources, settings);
    // Switched only after the first batch is composed, so the two texts differ in nothing but this
    // setting.
    settings.comLCC = false;
    EXPECT_EQ(composeExeBatch(sources, resources, settings).text, batch.text);
    // params stand before the source and sufparam after it. The link line names the .obj and .res
    // files made by the steps above it and ends in a blank.
    EXPECT_EQ(batchLines(batch),
              (QStringList{"c:", "cd c:\\proj", "lcc.exe -O -g c:\\proj\\main.c -DX",
                           "lcc.exe -O -g c:\\proj\\util.c -DX", "lrc.exe -v c:\\proj\\app.rc",
                           "lcclnk.exe -subsystem windows c:\\proj\\main.obj "
                           "c:\\proj\\util.obj c:\\proj\\app.res "}));
}

// Quotes go round each path separately and never round the options or the blanks between them. The
// batch's own path is returned without quotes, as it is a file name and not part of a command.
TEST(ExeBatch, ToolsSourcesAndObjectsWithBlanksAreQuoted) {
    Settings settings = winExePreset();
    settings.comPath = "c:\\lcc 4\\bin\\lcc.exe";
    settings.lrcPath = "c:\\lcc 4\\bin\\lrc.exe";
    settings.lnkPath = "c:\\lcc 4\\bin\\lcclnk.exe";
    const ComposedBatch batch = composeExeBatch({"c:\\my proj\\main.c", "c:\\my proj\\util.c"},
                                                {"c:\\my proj\\app.rc"}, settings);
    ASSERT_TRUE(batch.ready);
    EXPECT_EQ(batch.path, "c:\\my proj\\twscom.bat");
    EXPECT_EQ(batchLines(batch),
              (QStringList{"c:", "cd \"c:\\my proj\"",
                           "\"c:\\lcc 4\\bin\\lcc.exe\"  \"c:\\my proj\\main.c\" ",
                           "\"c:\\lcc 4\\bin\\lcc.exe\"  \"c:\\my proj\\util.c\" ",
                           "\"c:\\lcc 4\\bin\\lrc.exe\"  \"c:\\my proj\\app.rc\"",
                           "\"c:\\lcc 4\\bin\\lcclnk.exe\" -subsystem windows "
                           "\"c:\\my proj\\main.obj\" \"c:\\my proj\\util.obj\" "
                           "\"c:\\my proj\\app.res\" "}));
}

TEST(ExeBatch, LinkLineFollowsTheObjectAndLinkSettings) {
    // objOBJ selects .obj or .o for the objects, while resources become .res either way. Without
    // useLnk the link line is left empty but not dropped.
    const struct {
        bool objOBJ;
        bool useLnk;
        QStringList resources;
        QString lastLine;
    } cases[] = {
        {true, true, {}, "lcclnk.exe -subsystem windows c:\\proj\\main.obj c:\\proj\\util.obj "},
        {false, true, resources,
         "lcclnk.exe -subsystem windows c:\\proj\\main.o c:\\proj\\util.o c:\\proj\\app.res "},
        {true, false, resources, ""},
    };
    for (const auto& c : cases) {
        Settings settings = winExePreset();
        settings.objOBJ = c.objOBJ;
        settings.useLnk = c.useLnk;
        const QStringList lines = batchLines(composeExeBatch(sources, c.resources, settings));
        // The drive, the cd and two compiles make 4 lines, then comes one per resource and one for
        // linking: 5 without resources, 6 with one.
        EXPECT_EQ(lines.size(), 4 + c.resources.size() + 1);
        EXPECT_EQ(lines.last(), c.lastLine);
    }
}

TEST(ExeBatch, ObjectNamesKeepTheFolderAndTrimTheBaseName) {
    // The base name ends at its last dot, so "my.app.c" gives "my.app", and a name without a dot
    // leaves nothing before the ending. Dots in the folder do not count, and blanks there are kept
    // while those round the base name go.
    const struct {
        QString file;
        QString object;
    } cases[] = {
        {"c:\\proj\\main.c", "c:\\proj\\main.obj"},
        {"c:\\proj\\make file", "c:\\proj\\.obj"},
        {"c:\\proj\\ my.app.c ", "c:\\proj\\my.app.obj"},
        {"c:\\my.dir\\noext", "c:\\my.dir\\.obj"},
        {" c:\\proj \\x.c", " c:\\proj \\x.obj"},
        {"/home/u/p/main.c", "/home/u/p/main.obj"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(objectName(c.file, ".obj"), c.object) << c.file.toStdString();
}

TEST(ExeBatch, RefusedWithoutSourcesAndRunsFromThePosixFolder) {
    const ComposedBatch refused = composeExeBatch({}, resources, winExePreset());
    EXPECT_FALSE(refused.ready);
    EXPECT_EQ(refused.refusal, "The EXE/DLL build has no source files in the workspace.");
    // A source without a folder is refused as well, since there is nowhere to put the batch or
    // change to.
    EXPECT_FALSE(composeExeBatch({"main.c"}, {}, winExePreset()).ready);

    // The leading blank is trimmed from the folder but stays in the compile line, which therefore
    // has three blanks: two round the empty params and the source's own. A path without a drive
    // letter gets no drive line, so cd comes first.
    const ComposedBatch posix = composeExeBatch({" /home/u/p/main.c"}, {}, winExePreset());
    ASSERT_TRUE(posix.ready);
    EXPECT_EQ(posix.path, "/home/u/p/twscom.bat");
    EXPECT_EQ(batchLines(posix).mid(0, 2),
              (QStringList{"cd /home/u/p", "lcc.exe   /home/u/p/main.c "}));
}
