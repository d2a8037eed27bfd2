#include "checks/SyntaxFileCheck.h"

#include "checks/CheckFiles.h"
#include "editor/RtfCodec.h"
#include "highlight/HighlightColours.h"
#include "highlight/RtfHighlighter.h"
#include "highlight/SyntaxDefinition.h"

namespace fuzz {

using highlight::SyntaxDefinition;

namespace {

// Lines enough to bring a list to just short of its limit: wherever it
// lands in a list, that list's other entries push it over.
QByteArray nearlyFullList() {
    return QByteArray("+\n").repeated(SyntaxDefinition::kMaxEntries - 8);
}

} // namespace

QList<QByteArray> SyntaxFileCheck::seeds() {
    return {
        readFile(sourceFolder(QStringLiteral("data/tarnwix.stx"))),
        "[keywords]\r\nint\r\nReturn\r\n[func subs]\r\ntrap_Print\r\n[operators]\r\n+\r\n"
        "[comments]\r\nsingleline=//\r\nmultilinestart=/*\r\nmultilineend=*/\r\n"
        "[string delim]\r\n\"\r\n[block]\r\n{\r\n",
        "[KEYWORDS] \n;x\n ;y\n[comments]\nsingleline =x\nsingleline=\nmultiline=\n"
        "[string delim]\n   \n\\\n[block]\n}\n[unknown]\nz\n",
        "[keywords]\n\\\n{\n}\n\\tab\n\\par\n\t\n\xe9t\xe9\n\xc3\x89t\xc3\xa9\n\xe4\xb8\xad\n"
        "[operators]\n\\'\n\\u\n[comments]\nsingleline=\\\nmultilinestart={\nmultilineend=}\n"
        "[string delim]\n\\\n[block]\n\\\n",
    };
}

QList<QByteArray> SyntaxFileCheck::tokens() {
    return {
        "[keywords]",
        "[operators]",
        "[scope]",
        "[func subs]",
        "[comments]",
        "[string delim]",
        "[block]",
        "[",
        "]",
        "singleline=",
        "multilinestart=",
        "multilineend=",
        "multiline=",
        "=",
        ";",
        " ",
        "\t",
        "\r\n",
        "\n",
        "\r",
        "\\",
        "{",
        "}",
        "\"",
        "*",
        "/*",
        "*/",
        "//",
        "\\cf1 ",
        "\\par",
        "\\'e9",
        "\\u-10179?",
        "\xe9",
        "\xc3\xa9",
        "\xc4\xb0",
        "\xf0\x9f\x98\x80",
        "\x80",
        "\xef\xbb\xbf",
        QByteArray("\0", 1),
        "9",
        "e",
        "caf",
        "tab",
        "u",
        QByteArray(4096, 'w'),
        nearlyFullList(),
    };
}

namespace {

// A document of the signs that RTF escapes, words of the syntax files and
// line breaks, in runs of the editor's colours and marks, so that colour
// changes stand next to every kind of character. At most 160 pieces, so
// that the document costs little beside the reading.
rtf::Document randomDocument(Choices& mutator) {
    static const QList<QString> pieces = {
        "int",   "x",   "  ", "\t",  "\n",     "\\",     "{",          "}",   "\"",
        "'",     "//",  "/*", "*/",  "\u00e9", "\u4e2d", "\U0001F600", "if{", "trap_Print",
        "\\par", "cf1", "9",  "caf", ";",      "=",      "+",          "\r",  " "};
    static const QList<qint64> colours = {-1, 0, 0xFF0000, 0x8000, 0x7F0000};
    rtf::Document d;
    for (int r = 1 + int(mutator.below(40)); r > 0; --r) {
        QString text;
        for (int k = 1 + int(mutator.below(4)); k > 0; --k)
            text += mutator.pick(pieces);
        const qint64 back = mutator.below(4) ? -1 : 0x8080FF;
        d.runs.push_back({text, {mutator.pick(colours), back}});
    }
    return d;
}

bool wellFormed(const QStringList& list) {
    if (list.size() > SyntaxDefinition::kMaxEntries)
        return false;
    for (const QString& entry : list)
        if (entry.contains(QLatin1Char('\n')) || entry != entry.toLower())
            return false;
    return true;
}

QString readerFault(const SyntaxDefinition& syntax) {
    for (const QStringList* list :
         {&syntax.Keywords, &syntax.Operators, &syntax.ScopeWords, &syntax.FuncSubs})
        if (!wellFormed(*list))
            return QStringLiteral("a list past its limit or with an entry not read as one line");
    if (syntax.LineCommentStarts.size() > SyntaxDefinition::kMaxEntries)
        return QStringLiteral("too many comment starters");
    return {};
}

QString highlightFault(const SyntaxDefinition& syntax, const rtf::Document& document) {
    const QString rtf = rtf::write(document);
    highlight::RtfHighlighter highlighter(syntax, highlight::standardHighlightColours());
    const std::optional<QString> out = highlighter.Highlight(rtf);
    if (!out || rtf::read(*out).plainText() != rtf::read(rtf).plainText() ||
        out->count('\n') != rtf.count('\n'))
        return QStringLiteral("the highlighter changed the text of\n") + shown(rtf);
    return {};
}

} // namespace

SyntaxFileCheck::SyntaxFileCheck()
    : dir(scratchTemplate()), file(dir.filePath(QStringLiteral("tarnwix.stx"))) {}

QString SyntaxFileCheck::operator()(const QByteArray& input, Choices& choices) {
    if (!writeFile(file, input))
        return QStringLiteral("cannot write the syntax file");
    SyntaxDefinition syntax;
    // A full list ends the reading, keeping what came before it.
    if (!syntax.LoadSyntaxFile(file))
        ++fullLists;
    const QString fault = readerFault(syntax);
    return fault.isEmpty() ? highlightFault(syntax, randomDocument(choices)) : fault;
}

} // namespace fuzz
