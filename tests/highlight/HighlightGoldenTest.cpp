// The highlighter's exact output for a small C document as the editor
// colours it, with the shipped syntax file, byte for byte in
// tests/highlight/golden. After a deliberate change,
// scripts/regenerate-rtf-golden rewrites the file
// (TARNWIX_REGENERATE_RTF_GOLDEN=1); review its diff before committing.
#include "HighlightTestSupport.h"

#include "highlight/RtfHighlighter.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace highlight_test;

namespace {

constexpr qint64 kEditorKeyword = 0xFF0000, kEditorComment = 0x8000;

rtf::Document smallCDocument() {
    rtf::Document d;
    d.runs = {
        {"/* give the player a weapon */", {kEditorComment, -1}},
        {"\n#include \"g_local.h\"\n\n", {0, -1}},
        {"void", {kEditorKeyword, -1}},
        {" Give(gentity_t *ent) {\n\t", {0, -1}},
        {"int", {kEditorKeyword, -1}},
        {"\t\ti = 1; ", {0, -1}},
        {"// count {them}", {kEditorComment, -1}},
        {"\n\tif (i < 2) {\n\t\ttrap_SendServerCommand( -1, \"print \\\"caf\u00e9\\\"\" );\n\t}"
         "\n\tent->health += 100;\n}\n",
         {0, -1}},
    };
    return d;
}

} // namespace

TEST(HighlightGolden, ASmallCDocumentMatchesTheFileByteForByte) {
    highlight::SyntaxDefinition syntax;
    ASSERT_TRUE(syntax.LoadSyntaxFile(QStringLiteral(TARNWIX_SOURCE_DIR "/data/tarnwix.stx")));
    const rtf::Document document = smallCDocument();
    highlight::RtfHighlighter highlighter(syntax, highlight::standardHighlightColours());
    const QByteArray written = highlighter.Highlight(rtf::write(document))->toLatin1();

    QFile file(QStringLiteral(TARNWIX_SOURCE_DIR "/tests/highlight/golden/highlighted-c.rtf"));
    if (qEnvironmentVariableIsSet("TARNWIX_REGENERATE_RTF_GOLDEN")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(written);
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.toStdString(), file.readAll().toStdString());
    EXPECT_EQ(rtf::read(QString::fromLatin1(written)).plainText(), document.plainText());
}
