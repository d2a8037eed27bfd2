#include "checks/RtfReaderCheck.h"

#include "checks/CheckFiles.h"
#include "checks/ColouredCDocument.h"
#include "editor/RtfCodec.h"

namespace fuzz {

namespace {

rtf::Run run(const QString& text, qint64 colour, qint64 back = -1) {
    rtf::Run r{text, {}};
    r.format.colour = colour;
    r.format.backColour = back;
    return r;
}

bool sameContent(const rtf::Document& a, const rtf::Document& b) {
    if (a.runs.size() != b.runs.size())
        return false;
    for (int i = 0; i < a.runs.size(); ++i)
        if (a.runs[i].text != b.runs[i].text || a.runs[i].format != b.runs[i].format)
            return false;
    return true;
}

} // namespace

QList<QString> RtfReaderCheck::seeds() {
    QList<QString> list;
    list << rtf::write(colouredCDocument(1500));
    rtf::Document characters;
    characters.fontName = "Odd;Font {\\}";
    characters.runs = {run(QString::fromUtf8("caf\u00e9 \u20ac\t\\{}\n"), 0xFF),
                       run(QString::fromUtf8("\u4e2d\u6587 \U0001F600\n\n"), -1, 0x8000),
                       run(QString(QChar(0)) + QChar(0xD800) + "\r1", 0)};
    list << rtf::write(characters) << rtf::write(rtf::Document());
    // What the highlighter makes of the writer's RTF: its own table, whose
    // first entry is a colour, and colour words in front of every piece.
    list << QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 "
        "Courier New;}}\r\n{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green0"
        "\\blue255;\\red0\\green128\\blue0;\\red0\\green0\\blue0;\\red0\\green0\\blue0;"
        "\\red0\\green0"
        "\\blue0;\\red0\\green0\\blue0;}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20\r\n"
        "\\cf3 \\cf5 \\cf1 int\\cf5  \\cf5 x\\cf6 ;\\cf5 \\par\r\n\\cf3 \\cf5 a\\\\\\cf1 b\\{\\cf3 "
        "c\\'e9\\cf5 \\u20320?\\tab \\highlight2 d\\highlight0\\cf5 \\par\r\n"
        "{\\*\\generator x;}{\\stylesheet{\\s0 n;}}{\\pict\\bin3 }}}\\cf2 e\\line\\par\r\n}");
    for (const QByteArray& golden :
         readFiles(sourceFolder(QStringLiteral("tests/rtf/golden")), QStringLiteral("*.rtf")))
        list << QString::fromLatin1(golden);
    return list;
}

QList<QString> RtfReaderCheck::tokens() {
    return {"{",          "}",         "\\",          "\\'",    "\\*",    "\\u",
            "\\uc",       "\\cf",      "\\highlight", "\\par",  "\\line", "\\bin",
            "\\colortbl", "\\fonttbl", "\\red",       "\\f",    ";",      " ",
            "\r\n",       "-",         "?",           "0",      "7",      "99999999999999999999",
            "{\\*",       "\\'e9",     "\\u-10179?",  "\\plain"};
}

QString RtfReaderCheck::operator()(const QString& input, Choices&) {
    const rtf::Document once = rtf::read(input);
    const rtf::Document twice = rtf::read(rtf::write(once));
    return sameContent(once, twice) && once.plainText() == twice.plainText()
               ? QString()
               : QStringLiteral("read(write(read(x))) != read(x)");
}

} // namespace fuzz
