/*
 * Joins arguments into one text and splits such a text again. The two are inverses in that
 * direction: splitting a joined list gives the same arguments back, with empty ones and those
 * holding blanks or quotes intact.
 */
#include "platform/CommandLine.h"

namespace platform {

// For example, say "hi" becomes "say ""hi""".
QString commandLineFromArguments(const QStringList& arguments) {
    QStringList quoted;
    for (QString a : arguments)
        quoted << '"' + a.replace('"', QLatin1String("\"\"")) + '"';
    return quoted.join(' ');
}

QStringList splitCommandLine(const QString& commandLine) {
    QStringList parts;
    QString current;
    bool inQuotes = false;
    // Tells an empty argument from no argument: "" yields an empty one, while a run of blanks
    // yields none.
    bool hasToken = false;
    for (int i = 0; i < commandLine.size(); ++i) {
        const QChar c = commandLine[i];
        if (c == '"') {
            if (inQuotes && i + 1 < commandLine.size() && commandLine[i + 1] == '"') {
                current += '"';
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
            hasToken = true;
        } else if ((c == ' ' || c == '\t') && !inQuotes) {
            if (hasToken)
                parts << current;
            current.clear();
            hasToken = false;
        } else {
            current += c;
            hasToken = true;
        }
    }
    // The last argument has no blank after it. An unclosed quote also ends here, keeping the text
    // up to the end.
    if (hasToken)
        parts << current;
    return parts;
}

} // namespace platform
