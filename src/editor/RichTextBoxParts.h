#pragma once
// What the rich-text box's source files share of its conversions.

#include "editor/RichTextBox.h"
#include "editor/RtfCodec.h"

#include <QHash>
#include <QString>
#include <QTextCharFormat>
#include <QTextFragment>

namespace editor::box_parts {

inline const QChar paragraphSeparator(QChar::ParagraphSeparator);

inline QTextCharFormat charFormat(const rtf::Format& format) {
    QTextCharFormat f;
    if (format.colour >= 0)
        f.setForeground(colorFromWindows(format.colour));
    if (format.backColour >= 0)
        f.setBackground(colorFromWindows(format.backColour));
    return f;
}

inline rtf::Format formatOf(const QTextCharFormat& f) {
    rtf::Format out;
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        out.colour = windowsFromColor(f.foreground().color());
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        out.backColour = windowsFromColor(f.background().color());
    return out;
}

inline QString withLf(QString text) {
    if (!text.contains(QLatin1Char('\r')))
        return text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

inline bool inSet(QChar c, const QString& set, bool negate) {
    return set.contains(c) != negate;
}

// A fragment's format, looked up once per format of the document.
inline const rtf::Format& formatOfFragment(const QTextFragment& fragment,
                                           QHash<int, rtf::Format>& known) {
    auto hit = known.find(fragment.charFormatIndex());
    if (hit == known.end())
        hit = known.insert(fragment.charFormatIndex(), formatOf(fragment.charFormat()));
    return hit.value();
}

// Above this many characters the whole text is copied at once: it is
// cheaper than a selection's text.
inline const int largeRange = 64 * 1024;

} // namespace editor::box_parts

namespace editor {

template <typename Edit> void RichTextBox::reportedEdit(Edit edit) {
    const bool outer = !inEdit;
    inEdit = true;
    edit();
    if (!outer)
        return;
    inEdit = false;
    if (pendingChange && !inKey) {
        pendingChange = false;
        emit Change();
    }
    notifySelection();
}

} // namespace editor
