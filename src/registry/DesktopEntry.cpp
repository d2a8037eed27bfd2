#include "registry/DesktopEntry.h"

#include "registry/RegistryTree.h"

namespace registry {

QString iconFileName(int size) {
    return QStringLiteral("%1-%2.png").arg(QLatin1String(kIconName)).arg(size);
}

QStringList associatedMimeTypes() {
    return {QStringLiteral("text/x-csrc"), QStringLiteral("text/x-chdr"),
            QStringLiteral("text/x-c++src")};
}

bool execProgram(const QString& programPath, QString* word) {
    if (programPath.isEmpty() || !hasNoControlCharacters(programPath))
        return false;
    static const QString reserved = QStringLiteral(" \"'\\><~|&;$*?#()`");
    const bool quote = std::any_of(programPath.begin(), programPath.end(),
                                   [](QChar c) { return reserved.contains(c); });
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
                .arg(QLatin1String(kIconName), program, associatedMimeTypes().join(';'));
    return true;
}

} // namespace registry
