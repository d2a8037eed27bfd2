#include "HighlightTestSupport.h"

#include <QStringList>
#include <cctype>

namespace highlight_test {

highlight::HighlightColours distinctColours() {
    return {kKeyword, kFunction, kComment, 0x44, kPlain, kOperator, 0x77};
}

std::string testName(const char* description) {
    std::string name;
    for (const char* c = description; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

QString rtfOfText(const QString& text, qint64 colour) {
    rtf::Document document;
    document.runs.push_back({text, {colour, -1}});
    return rtf::write(document);
}

namespace {

char classLetter(qint64 colour) {
    switch (colour) {
    case kKeyword:
        return 'K';
    case kFunction:
        return 'F';
    case kComment:
        return 'C';
    case kPlain:
        return 'P';
    case kOperator:
        return 'O';
    case 0:
        return '0';
    case -1:
        return 'a';
    default:
        return '?';
    }
}

} // namespace

std::string classes(const rtf::Document& document) {
    return classes(document, classLetter);
}

std::string classes(const rtf::Document& document, const std::function<char(qint64)>& letter) {
    QStringList lines(QString{});
    QString word;
    QString letters;
    auto endWord = [&] {
        if (word.isEmpty())
            return;
        const bool uniform = letters.count(letters[0]) == letters.size();
        QString& line = lines.last();
        if (!line.isEmpty())
            line += ' ';
        line += word + ':' + (uniform ? letters.left(1) : letters);
        word.clear();
        letters.clear();
    };
    for (const rtf::Run& run : document.runs) {
        for (const QChar c : run.text) {
            if (c == '\n') {
                endWord();
                lines << QString();
            } else if (c == ' ' || c == '\t') {
                endWord();
            } else {
                word += c;
                letters += QLatin1Char(letter(run.format.colour));
            }
        }
    }
    endWord();
    return lines.join(" / ").toStdString();
}

} // namespace highlight_test
