/*
 * Turns a menu caption into the texts a list shows: a name without its access key, and any key
 * text written into the caption. The label and key functions read the command, its place and its
 * key from the registry, and give an empty string for an unknown id.
 */
#include "commands/CommandText.h"

#include "commands/CommandRegistry.h"

#include <QRegularExpression>

namespace commands {

namespace {

// "&&" stands for one ampersand; a lone "&" marks the access key.
QString withoutAccessKey(const QString& caption) {
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            // The second ampersand is added and skipped, so "A && B" gives "A & B"; a single one
            // is dropped, even at the end.
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                plain += caption[++i];
            continue;
        }
        plain += caption[i];
    }
    return plain;
}

} // namespace

CaptionParts captionParts(const QString& caption) {
    // One space does not split, so "Save As..." stays whole, while "Cut           Ctrl+X" gives
    // "Cut" and "Ctrl+X".
    static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
    const QString plain = withoutAccessKey(caption).trimmed();
    const QRegularExpressionMatch m = gap.match(plain);
    if (!m.hasMatch())
        return {plain, QString()};
    return {plain.left(m.capturedStart()), plain.mid(m.capturedEnd())};
}

QString commandLabel(const CommandRegistry& registry, const QString& id) {
    const Command* command = registry.command(id);
    if (!command)
        return QString();
    const QString name = captionParts(command->caption).name;
    const QString place = registry.place(id);
    return place.isEmpty() ? name : place + QStringLiteral(": ") + name;
}

QString commandKeyText(const CommandRegistry& registry, const QString& id) {
    const QKeySequence keys = registry.shortcut(id);
    if (!keys.isEmpty())
        return keys.toString(QKeySequence::NativeText);
    const Command* command = registry.command(id);
    return command ? captionParts(command->caption).keyText : QString();
}

} // namespace commands
