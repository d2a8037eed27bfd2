// The writer's exact layout, byte for byte, in tests/rtf/golden. After a
// deliberate change of the layout, scripts/regenerate-rtf-golden rewrites the
// files (TARNWIX_REGENERATE_RTF_GOLDEN=1); review their diff before committing.
#include "RtfTestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace rtf_test;

namespace {

struct Golden {
    const char* file;
    rtf::Document document;
};

rtf::Document withFont(rtf::Document d, const char* name, double size) {
    d.fontName = QString::fromUtf8(name);
    d.fontPointSize = size;
    return d;
}

std::vector<Golden> goldens() {
    return {
        {"empty.rtf", document({})},
        {"plain-lines.rtf",
         document({run("first line\n\n  third line, indented\nno final break")})},
        {"coloured-c.rtf", document({
                               run("/* give the player a weapon */", kGreen),
                               run("\n#include \"g_local.h\"\n\n", kBlack),
                               run("void", kDarkBlue),
                               run(" Give(gentity_t *ent) {\n\t", kBlack),
                               run("int", kDarkBlue),
                               run(" i = 1; ", kBlack),
                               run("// count\n", kGreen),
                               run("\tent->health = ", kBlack),
                               run("100", kBlack, kYellow),
                               run(";\n}\n", kBlack),
                           })},
        {"characters.rtf",
         withFont(document({run(QString::fromUtf8("a\\b {c}\td\ncafé €5 “quoted” ‰\n中文 😀\n") +
                                QChar(1) + QChar(0x7F) + ";")}),
                  "Lucida Console", 12)},
    };
}

QString goldenPath(const char* file) {
    return QStringLiteral(TARNWIX_SOURCE_DIR "/tests/rtf/golden/") + file;
}

} // namespace

TEST(RtfGolden, WriterMatchesTheFilesByteForByte) {
    const bool regenerate = qEnvironmentVariableIsSet("TARNWIX_REGENERATE_RTF_GOLDEN");
    for (const Golden& g : goldens()) {
        const QByteArray written = rtf::write(g.document).toLatin1();
        QFile file(goldenPath(g.file));
        if (regenerate) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << g.file;
            file.write(written);
            continue;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << g.file;
        EXPECT_EQ(written.toStdString(), file.readAll().toStdString()) << g.file;
    }
}

TEST(RtfGolden, ReaderGivesTheDocumentsBack) {
    for (const Golden& g : goldens()) {
        QFile file(goldenPath(g.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << g.file;
        const rtf::Document back = rtf::read(QString::fromLatin1(file.readAll()));
        EXPECT_EQ(describe(back.runs), describe(g.document.runs)) << g.file;
        EXPECT_EQ(back.fontName, g.document.fontName) << g.file;
    }
}
