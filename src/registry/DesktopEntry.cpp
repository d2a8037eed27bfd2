#include "registry/DesktopEntry.h"

#include "registry/RegistryTree.h"

#include <algorithm>

namespace registry {

QString iconFileName(int size) {
    return QStringLiteral("%1-%2.png").arg(QLatin1String(kIconName)).arg(size);
}

QStringList associatedMimeTypes() {
    return {QStringLiteral("text/x-csrc"), QStringLiteral("text/x-chdr"),
            QStringLiteral("text/x-c++src")};
}

QStringList otherNamesOf(const QString& type) {
    if (type == QLatin1String("text/x-csrc"))
        return {QStringLiteral("text/x-c")};
    if (type == QLatin1String("text/x-c++src"))
        return {QStringLiteral("text/x-c++")};
    return {};
}

QStringList associatedTypeNames() {
    QStringList names = associatedMimeTypes();
    for (const QString& type : associatedMimeTypes())
        names << otherNamesOf(type);
    return names;
}

namespace {

bool needsQuotes(const QString& programPath) {
    static const QString reserved = QStringLiteral(" \"'\\><~|&;$*?#()`");
    return std::any_of(programPath.begin(), programPath.end(),
                       [](QChar c) { return reserved.contains(c); });
}

// The value of the Exec key of the [Desktop Entry] group, the value's own
// escapes undone.
QString execValue(const QString& entryText) {
    bool inEntry = false;
    for (QString line : entryText.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char('[')))
            inEntry = line.trimmed() == QLatin1String("[Desktop Entry]");
        else if (inEntry &&
                 line.section(QLatin1Char('='), 0, 0).trimmed() == QLatin1String("Exec")) {
            const QString raw = line.section(QLatin1Char('='), 1).trimmed();
            QString value;
            for (qsizetype i = 0; i < raw.size(); ++i) {
                if (raw[i] != QLatin1Char('\\') || i + 1 == raw.size()) {
                    value += raw[i];
                    continue;
                }
                const QChar next = raw[++i];
                value += next == QLatin1Char('s')   ? QChar(QLatin1Char(' '))
                         : next == QLatin1Char('n') ? QChar(QLatin1Char('\n'))
                         : next == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
                         : next == QLatin1Char('r') ? QChar(QLatin1Char('\r'))
                                                    : next;
            }
            return value;
        }
    }
    return QString();
}

} // namespace

bool needsPlainAlias(const QString& programPath) {
    return needsQuotes(programPath) || programPath.contains(QLatin1Char('%'));
}

QString entryProgram(const QString& entryText) {
    const QString exec = execValue(entryText);
    QString program;
    qsizetype i = 0;
    if (exec.startsWith(QLatin1Char('"'))) {
        for (i = 1; i < exec.size() && exec[i] != QLatin1Char('"'); ++i) {
            if (exec[i] == QLatin1Char('\\') && i + 1 < exec.size())
                ++i;
            program += exec[i];
        }
    } else {
        program = exec.section(QLatin1Char(' '), 0, 0);
    }
    return program.replace(QLatin1String("%%"), QLatin1String("%"));
}

bool execProgram(const QString& programPath, QString* word) {
    if (programPath.isEmpty() || !hasNoControlCharacters(programPath))
        return false;
    const bool quote = needsQuotes(programPath);
    QString out;
    for (const QChar c : programPath) {
        if (quote && QStringLiteral("\"`$\\").contains(c))
            out += QLatin1Char('\\');
        out += c;
    }
    if (quote)
        out = QLatin1Char('"') + out + QLatin1Char('"');
    // The value's own escapes come on top: a backslash is written twice, and
    // a percent sign twice so it is no field code.
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('%'), QLatin1String("%%"));
    *word = out;
    return true;
}

bool desktopEntryText(const QString& programPath, QString* text) {
    QString program;
    if (!execProgram(programPath, &program))
        return false;
    *text = QStringLiteral("[Desktop Entry]\n"
                           "Type=Application\n"
                           "Version=1.0\n"
                           "Name=Tarnwix\n"
                           "Comment=Write, build and publish Quake III Arena mods in C\n"
                           "Icon=%1\n"
                           "Exec=%2 %f\n"
                           "Terminal=false\n"
                           "MimeType=%3;\n"
                           "Categories=Development;IDE;\n")
                .arg(QLatin1String(kIconName), program, associatedTypeNames().join(';'));
    return true;
}

} // namespace registry
