#include "ArgumentSplit.h"

namespace rd {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QStringView trimmedLeft(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return text.mid(i);
}

QString takeArgument(QStringView text, QStringView* rest) {
    text = trimmedLeft(text);
    QString argument;
    bool inQuotes = false;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"')) {
            if (inQuotes && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                argument += c;
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
        } else if (isBlank(c) && !inQuotes) {
            break;
        } else {
            argument += c;
        }
    }
    if (rest)
        *rest = trimmedLeft(text.mid(i));
    return argument;
}

QString withoutQuotes(QStringView text) {
    QString result = text.toString();
    result.remove(QLatin1Char('"'));
    return result;
}

} // namespace rd
