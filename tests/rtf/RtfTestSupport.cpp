#include "RtfTestSupport.h"

#include <QString>

namespace rtf_test {

rtf::Run run(const QString& text, qint64 colour, qint64 backColour) {
    rtf::Run r;
    r.text = text;
    r.format.colour = colour;
    r.format.backColour = backColour;
    return r;
}

rtf::Document document(std::initializer_list<rtf::Run> runs) {
    rtf::Document d;
    for (const rtf::Run& r : runs)
        d.runs.append(r);
    return d;
}

namespace {
QString colourName(qint64 colour) {
    return colour < 0 ? QStringLiteral("-") : QString::number(colour, 16).toUpper();
}
} // namespace

std::string describe(const QVector<rtf::Run>& runs) {
    QString out;
    for (const rtf::Run& r : runs) {
        out += '[' + colourName(r.format.colour) + '/' + colourName(r.format.backColour) + ']';
        for (const QChar c : r.text) {
            if (c == '\n')
                out += QLatin1String("\\n");
            else if (c == '\t')
                out += QLatin1String("\\t");
            else if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0) ||
                     c.isSurrogate())
                out += QStringLiteral("\\x{%1}").arg(c.unicode(), 0, 16);
            else
                out += c;
        }
    }
    return out.toStdString();
}

} // namespace rtf_test
