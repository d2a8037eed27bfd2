// The prepared keyword table answers as a search for "*word*" in the list
// text would for every word without an asterisk of its own: with letter case
// counting (the C-like languages), and with it ignored and the spelling from
// the first hit (the languages without case). A word with an asterisk would
// match across entries there; here it is never listed.
#include "editor/KeywordList.h"

#include "EditorTestSupport.h"

#include <gtest/gtest.h>

using editor::KeywordList;

namespace {

QString searched(const QString& list, const QString& word) {
    const int at = list.indexOf('*' + word + '*', 0, Qt::CaseInsensitive);
    return at < 0 ? QString() : list.mid(at + 1, word.size());
}

TEST(KeywordList, AgreesWithTheSubstringSearch) {
    const QStringList lists = {
        "*int*char*void*",
        "*Int*INT*int*",
        "[keywords]\r\nint\r\n;*qboolean*qtrue*qfalse*\r\n*vec3_t*",
        "**a***b*",
        "no asterisks at all",
        "*x*y*z",
        "*trap_Print*trap_Printf*",
        "*int**ent*x*",
        "",
        // Letters whose case pairs lie outside ASCII and the BMP.
        QString::fromUtf8("*\u00b5s*Stra\u00dfe*i*\U00010400*"),
    };
    const QStringList words = {"int",
                               "INT",
                               "Int",
                               "char",
                               "void",
                               "qtrue",
                               "QFALSE",
                               "vec3_T",
                               "a",
                               "b",
                               "",
                               "x",
                               "y",
                               "z",
                               "int*char",
                               "char*void",
                               "*",
                               "trap_printf",
                               "trap_print",
                               "keywords",
                               "qboolean*qtrue",
                               "\r\nint\r\n;",
                               "*ent",
                               "int**ent",
                               "ent*",
                               "*x",
                               "ent*x*",
                               "Char",
                               "CHAR*VOID",
                               "Ent",
                               QString::fromUtf8("\u039c\u017f"),
                               QString::fromUtf8("STRA\u1e9eE"),
                               QString::fromUtf8("\u0130"),
                               QString::fromUtf8("\U00010428")};
    for (const QString& list : lists) {
        const KeywordList table(list);
        for (const QString& word : words) {
            if (word.isEmpty())
                continue;
            const bool own = word.contains('*');
            const QString expected = own ? QString() : searched(list, word);
            EXPECT_EQ(table.spelling(word).isNull(), expected.isNull()) << list << " / " << word;
            EXPECT_EQ(table.spelling(word), expected) << list << " / " << word;
            EXPECT_EQ(table.contains(word),
                      !own && list.contains('*' + word + '*', Qt::CaseSensitive))
                << list << " / " << word;
        }
    }
}

// An empty entry ("**") lists nothing: not the empty word, and no word
// holding an asterisk.
TEST(KeywordList, AnEmptyEntryListsNothing) {
    const KeywordList list("*int**char*");
    EXPECT_TRUE(list.spelling(QString()).isNull());
    EXPECT_FALSE(list.contains(QString()));
    for (const char* word : {"*", "int*", "*char", "int**char", "a*b"}) {
        EXPECT_FALSE(list.contains(QString(word))) << word;
        EXPECT_TRUE(list.spelling(QString(word)).isNull()) << word;
    }
    EXPECT_TRUE(list.contains(u"int"));
    EXPECT_EQ(list.spelling("CHAR"), "char");
}

TEST(KeywordList, CopiesShareTheirWords) {
    KeywordList copy;
    {
        const KeywordList original(QString("*int*") + "char*");
        copy = original;
    }
    EXPECT_TRUE(copy.contains(u"char"));
    EXPECT_FALSE(copy.contains(u"Char"));
}

} // namespace
