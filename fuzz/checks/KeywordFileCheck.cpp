#include "checks/KeywordFileCheck.h"

#include "checks/CheckFiles.h"
#include "editor/KeywordList.h"
#include "platform/TextFile.h"

#include <utility>

namespace fuzz {

QList<QByteArray> KeywordFileCheck::seeds() {
    return readFiles(sourceFolder(QStringLiteral("data")), QStringLiteral("*_*.txt")) +
           QList<QByteArray>{
               readFile(sourceFolder(QStringLiteral("data/tarnwix.stx"))),
               "*int*char*void*",
               "*Int*INT*int*",
               "[keywords]\r\nint\r\n;*qboolean*qtrue*qfalse*\r\n*vec3_t*",
               "**a***b*",
               "*caf\xe9*CAF\xc9*\xb5s*Stra\xdf"
               "e*\x8a\x9a*\xff\x9f*kIi*",
           };
}

QList<QByteArray> KeywordFileCheck::tokens() {
    return {
        "*",
        "**",
        "int",
        "INT",
        "Int",
        "\r\n",
        "\n",
        " ",
        "\t",
        "_",
        "\xe9",
        "\xc9",
        "\xb5",
        "\xdf",
        "\x8a",
        "\x9a",
        "\xff",
        "\x9f",
        "\x8c",
        "\x9c",
        "s",
        "S",
        "k",
        "K",
        "i",
        "I",
        "[",
        ";",
        "\xc3",
        "\xa9",
        // UTF-8 micro sign, capital mu, Deseret capital and small long I.
        "\xc2\xb5",
        "\xce\x9c",
        "\xf0\x90\x90\x80",
        "\xf0\x90\x90\xa8",
    };
}

namespace {

// Letters that fold to the same letter as another one, or lower to one that
// does not fold back: where a lower-casing comparison and a case-folding one
// part ways.
const std::pair<char16_t, char16_t> kTwins[] = {
    {u'\u00b5', u'\u039c'}, {u'\u00b5', u'\u03bc'}, {u's', u'\u017f'},
    {u'k', u'\u212a'},      {u'i', u'\u0130'},      {u'I', u'\u0131'},
    {u'\u00df', u'\u1e9e'}, {u'\u03c3', u'\u03c2'}, {u'\u00e9', u'\u00c9'},
};

// What a search of the list text gives for a word of no asterisk of its own;
// a word with one is never listed.
QString searched(const QString& list, const QString& word) {
    if (word.contains(QLatin1Char('*')))
        return QString();
    const qsizetype at =
        list.indexOf(QLatin1Char('*') + word + QLatin1Char('*'), 0, Qt::CaseInsensitive);
    return at < 0 ? QString() : list.mid(at + 1, word.size());
}

QString twinned(QString word, Choices& random) {
    for (QChar& c : word)
        for (const auto& [a, b] : kTwins)
            if (c == QChar(a) && random.below(2))
                c = QChar(b);
    return word;
}

// A piece of the list between two of its asterisks (often neighbours), or
// any stretch of it, in some letter case.
QString wordFrom(const QString& list, Choices& random) {
    QString word;
    const qsizetype open = list.indexOf(QLatin1Char('*'), qsizetype(random.below(list.size() + 1)));
    if (open >= 0 && random.below(4)) {
        qsizetype close = list.indexOf(QLatin1Char('*'), open + 1);
        while (close >= 0 && random.below(4) == 0)
            close = list.indexOf(QLatin1Char('*'), close + 1);
        word = list.mid(open + 1, close < 0 ? -1 : close - open - 1);
    } else {
        word = list.mid(qsizetype(random.below(list.size() + 1)), qsizetype(random.below(12)));
    }
    switch (random.below(5)) {
    case 0:
        return word.toUpper();
    case 1:
        return word.toLower();
    case 2:
        return word.toCaseFolded();
    case 3:
        return twinned(word, random);
    default:
        return word;
    }
}

} // namespace

KeywordFileCheck::KeywordFileCheck()
    : dir(scratchTemplate()), file(dir.filePath(QStringLiteral("C_Black.txt"))) {}

QString KeywordFileCheck::operator()(const QByteArray& bytes, Choices& random) {
    if (!writeFile(file, bytes))
        return QStringLiteral("cannot write the keyword file");
    QString list;
    if (!platform::readSystemTextFile(file, &list))
        return QStringLiteral("cannot read the keyword file");
    const editor::KeywordList keywords(list);
    for (int k = 0; k < 16; ++k) {
        const QString word = wordFrom(list, random);
        if (word.isEmpty())
            continue;
        const QString expected = searched(list, word);
        const QString answer = keywords.spelling(word);
        ++lookups;
        hits += answer.isNull() ? 0 : 1;
        if (answer != expected || answer.isNull() != expected.isNull())
            return QStringLiteral("\"%1\" is spelt \"%2\", the text search says \"%3\"")
                .arg(shown(word), shown(answer), shown(expected));
    }
    return QString();
}

} // namespace fuzz
