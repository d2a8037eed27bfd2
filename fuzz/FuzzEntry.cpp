#include "FuzzEntry.h"

#include "checks/CheckFiles.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {

// libFuzzer takes no longer dictionary entries.
constexpr qsizetype kLongestToken = 64;

QByteArray dictionaryEntry(const QByteArray& token) {
    QByteArray entry = "\"";
    for (const char c : token) {
        const uchar u = uchar(c);
        if (c == '"' || c == '\\')
            entry += QByteArray("\\") + c;
        else if (u >= 0x20 && u < 0x7F)
            entry += c;
        else
            entry += "\\x" + QByteArray::number(u, 16).rightJustified(2, '0');
    }
    return entry + "\"\n";
}

} // namespace

void writeSeedsAndDictionary(const QList<QByteArray>& seeds, const QList<QByteArray>& tokens) {
    const QString seedFolder = qEnvironmentVariable("TARNWIX_FUZZ_SEEDS");
    const QString dictionary = qEnvironmentVariable("TARNWIX_FUZZ_DICT");
    if (seedFolder.isEmpty() && dictionary.isEmpty())
        return;
    bool ok = true;
    if (!seedFolder.isEmpty()) {
        ok = QDir().mkpath(seedFolder);
        for (qsizetype i = 0; ok && i < seeds.size(); ++i)
            ok = writeFile(QDir(seedFolder)
                               .filePath(QStringLiteral("seed-%1").arg(i, 3, 10, QLatin1Char('0'))),
                           seeds[i]);
    }
    if (ok && !dictionary.isEmpty()) {
        QByteArray text;
        for (const QByteArray& token : tokens)
            if (!token.isEmpty() && token.size() <= kLongestToken)
                text += dictionaryEntry(token);
        ok = writeFile(dictionary, text);
    }
    if (!ok)
        std::fprintf(stderr, "cannot write the seeds or the dictionary\n");
    std::exit(ok ? 0 : 1);
}

void reportFault(const QString& fault, const QByteArray& input) {
    std::fprintf(stderr, "fault: %s\ninput: %s\n", qPrintable(fault), qPrintable(shown(input)));
    std::abort();
}

} // namespace fuzz
