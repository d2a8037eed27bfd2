// The syntax file that comes with the program, read both ways: by the
// highlighter's section reader and by the C mode's asterisk lookup.
#include "editor/KeywordList.h"
#include "highlight/SyntaxDefinition.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(ShippedSyntax, SectionsAndAsteriskWordsDescribeTheSameC) {
    const QString path = platform::programFile(QStringLiteral("tarnwix.stx"));
    highlight::SyntaxDefinition syntax;
    ASSERT_TRUE(syntax.LoadSyntaxFile(path));
    QString text;
    ASSERT_TRUE(platform::readSystemTextFile(path, &text));

    // The words between asterisks, lower-cased as the section reader keeps them.
    QSet<QString> asteriskWords;
    for (const QString& line : platform::splitLines(text))
        if (line.startsWith(QLatin1String(";*")))
            for (const QString& word : line.mid(1).split('*', Qt::SkipEmptyParts))
                asteriskWords.insert(word.toLower());
    const QStringList keywords = syntax.Keywords;
    EXPECT_EQ(QSet<QString>(keywords.begin(), keywords.end()), asteriskWords);

    const editor::KeywordList editorWords(text);
    for (const QString& keyword : keywords)
        EXPECT_FALSE(editorWords.spelling(keyword).isNull()) << keyword.toStdString();
    // No other entry forms an asterisk word by accident ("*" and "*=" are
    // operators, "/*" and "*/" delimiters).
    for (const QStringList* list : {&syntax.FuncSubs, &syntax.Operators, &syntax.ScopeWords}) {
        for (const QString& entry : *list) {
            if (!keywords.contains(entry)) {
                EXPECT_TRUE(editorWords.spelling(entry).isNull()) << entry.toStdString();
            }
        }
    }

    EXPECT_TRUE(syntax.FuncSubs.contains("trap_sendservercommand"));
    EXPECT_TRUE(syntax.FuncSubs.contains("com_printf"));
    EXPECT_TRUE(syntax.Operators.contains("->"));
    ASSERT_EQ(syntax.LineCommentStarts.size(), 1);
    EXPECT_EQ(syntax.LineCommentStarts[0].delimiter, "//");
    EXPECT_EQ(syntax.BlockCommentStart, "/*");
    EXPECT_EQ(syntax.BlockCommentEnd, "*/");
    EXPECT_EQ(syntax.StringDelim, "\"");
}
