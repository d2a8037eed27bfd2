// After a save under a C name, every character of real-looking C keeps the
// colour the editor's own C mode gave it, and the words of "[func subs]"
// turn to the function colour.
#include "HighlightTestSupport.h"

#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "highlight/RtfHighlighter.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every character's colour, breaks left out.
QVector<qint64> characterColours(const rtf::Document& document) {
    QVector<qint64> out;
    for (const rtf::Run& run : document.runs)
        for (const QChar c : run.text)
            if (c != QLatin1Char('\n'))
                out << run.format.colour;
    return out;
}

// The editor's C-mode colours of a file, with keyword files from a folder.
rtf::Document editorColours(const QString& path, const QString& keywordFolder) {
    srcText control;
    control.setKeywordFolder(keywordFolder);
    control.setColour_Keyword(0xFF0000); // as document windows have it
    EXPECT_TRUE(control.LoadFile(path, 1));
    EXPECT_TRUE(test_support::waitUntil([&] { return !control.PassRunning(); }));
    return control.RTFBox()->content();
}

class AfterSaveAgreement : public testing::TestWithParam<const char*> {};

TEST_P(AfterSaveAgreement, EveryCharacterKeepsItsColourButFunctionNamesTurn) {
    const QString path = QStringLiteral(TARNWIX_FIXTURES_DIR "/highlight/") + GetParam();
    const QString syntaxPath = test_support::programDir() + "/tarnwix.stx";
    highlight::SyntaxDefinition syntax;
    ASSERT_TRUE(syntax.LoadSyntaxFile(syntaxPath));

    // Where the function names stand, as the C mode finds words: a C mode
    // whose only keywords are those names.
    QTemporaryDir functions;
    QFile list(functions.filePath("tarnwix.stx"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(("*" + syntax.FuncSubsAsWritten.join('*') + "*").toUtf8());
    list.close();
    const QVector<qint64> isFunction = characterColours(editorColours(path, functions.path()));

    const rtf::Document editor = editorColours(path, test_support::programDir());
    const QVector<qint64> before = characterColours(editor);
    const highlight::HighlightColours colours = highlight::standardHighlightColours();
    highlight::RtfHighlighter highlighter(syntax, colours);
    const QVector<qint64> after =
        characterColours(rtf::read(*highlighter.Highlight(rtf::write(editor))));

    ASSERT_EQ(after.size(), before.size());
    ASSERT_EQ(isFunction.size(), before.size());
    const QString text = editor.plainText().remove('\n');
    int functionCharacters = 0;
    for (int i = 0; i < before.size(); ++i) {
        const bool function = isFunction[i] == 0xFF0000;
        functionCharacters += function ? 1 : 0;
        const qint64 expected = function ? colours[1] : before[i] < 0 ? 0 : before[i];
        ASSERT_EQ(after[i], expected) << "at " << i << ": " << text.mid(std::max(0, i - 30), 60);
    }
    EXPECT_GT(functionCharacters, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, AfterSaveAgreement, testing::Values("g_say.c", "cg_info.c"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return highlight_test::testName(info.param);
                         });

} // namespace
