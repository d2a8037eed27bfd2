// The colour runs the editor gives a C, a Perl and an HTML file as it opens
// them, with the keyword files the program ships, exactly as in
// tests/editor/golden. After a deliberate change,
// scripts/regenerate-rtf-golden rewrites the .runs files
// (TARNWIX_REGENERATE_RTF_GOLDEN=1); review their diff before committing.
#include "EditorTestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace editor_test;

namespace {

// One run a line: its colour (six hexadecimal digits, or "auto") and its
// text with breaks, tabs and backslashes escaped.
QByteArray runsText(const rtf::Document& document) {
    QByteArray out;
    for (const rtf::Run& run : document.runs) {
        QString text = run.text;
        text.replace('\\', "\\\\").replace('\n', "\\n").replace('\t', "\\t");
        out += (run.format.colour < 0
                    ? QByteArray("auto")
                    : QByteArray::number(run.format.colour, 16).rightJustified(6, '0')) +
               '\t' + text.toUtf8() + '\n';
    }
    return out;
}

class EngineGolden : public testing::TestWithParam<const char*> {};

TEST_P(EngineGolden, OpeningGivesTheRunsOfTheFile) {
    const QString folder = QStringLiteral(TARNWIX_SOURCE_DIR "/tests/editor/golden/");
    srcText control; // the program folder's keyword files
    ASSERT_TRUE(control.LoadFile(folder + GetParam(), 1));
    ASSERT_TRUE(waitForPass(control));
    const QByteArray written = runsText(control.RTFBox()->content());

    QFile file(folder + GetParam() + ".runs");
    if (qEnvironmentVariableIsSet("TARNWIX_REGENERATE_RTF_GOLDEN")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(written);
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.toStdString(), file.readAll().toStdString());
}

INSTANTIATE_TEST_SUITE_P(Files, EngineGolden,
                         testing::Values("g_sample.c", "Sample.pm", "page.html"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return QString(info.param).replace('.', '_').toStdString();
                         });

} // namespace
