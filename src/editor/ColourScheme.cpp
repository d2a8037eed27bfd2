/*
 * Turns Windows colour values into the colours a scheme puts on screen, and builds the two
 * schemes. A scheme without a table of shown colours gives stored colours back unchanged.
 * Otherwise fixed pairs are answered first, and other colours have their lightness inverted and
 * are then blended in small steps until the contrast suffices. The text side measures against a
 * few backgrounds, the background side against the table's text colours, so neither search starts
 * the other.
 */
#include "editor/ColourScheme.h"

#include "editor/RichTextBox.h"

#include <QtMath>
#include <algorithm>

namespace editor {

namespace {

// Undoes the sRGB transfer curve for a channel from 0 to 1, since light adds up only in linear
// values; near black the curve is a straight line.
double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : qPow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// A share of 0 gives `from` and 1 gives `to`. Blending is done on the stored channel values, not
// on linear light.
QColor mixed(const QColor& from, const QColor& to, double share) {
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
                            float(from.greenF() + (to.greenF() - from.greenF()) * share),
                            float(from.blueF() + (to.blueF() - from.blueF()) * share));
}

const double readable = 4.5;

// The colours text is shown on besides the background.
QVector<QColor> textBackgrounds(const ColourScheme& scheme) {
    // The mark's red has a fixed answer in shownBackground when the scheme has a table, so this
    // call returns before any contrast search.
    return {scheme.background, scheme.currentLine, scheme.shownBackground(0x8080FF)};
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    // Ordering by luminance makes the arguments interchangeable, and 0.05 keeps the divisor above
    // zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ColourScheme::shownText(qint64 colour) const {
    const QColor stored = colorFromWindows(colour);
    if (showsAsStored())
        return stored;
    // The index found here is used in the other list, so both lists must keep the same length and
    // order.
    const int known = int(storedColours.indexOf(colour));
    if (known >= 0)
        return shownColours[known];
    // Any other colour keeps its hue with its lightness turned over, and is
    // made lighter until it reads on every background text is shown on.
    float h, s, l;
    // A grey has no hue: getHslF gives -1 for it, which fromHslF accepts.
    stored.getHslF(&h, &s, &l);
    QColor shown = QColor::fromHslF(h, s, 1 - l);
    const QVector<QColor> backgrounds = textBackgrounds(*this);
    // Pure red has lightness 0.5, so inverting leaves it as it is; its contrast on the dark
    // background is about 4.2, so it is blended at least once. After 20 steps about 4% of the
    // first colour is left, and that result is returned even if it does not reach the limit.
    for (int step = 0; step < 20; ++step) {
        const bool reads =
            std::all_of(backgrounds.cbegin(), backgrounds.cend(),
                        [&](const QColor& b) { return contrastRatio(shown, b) >= readable; });
        if (reads)
            break;
        shown = mixed(shown, Qt::white, 0.15);
    }
    return shown;
}

QColor ColourScheme::shownBackground(qint64 colour) const {
    const QColor stored = colorFromWindows(colour);
    if (showsAsStored())
        return stored;
    // Inverted like the rest, white would become black and show as a patch darker than the
    // background around it.
    if (colour == 0xFFFFFF) // the white that clearing the marks leaves
        return background;
    if (colour == 0x8080FF) // a mark's light red
        return QColor(0x4D, 0x1F, 0x1F);
    // Any other: its lightness turned over, then nearer the background
    // until the text colours read on it.
    float h, s, l;
    stored.getHslF(&h, &s, &l);
    QColor shown = QColor::fromHslF(h, s, 1 - l);
    // Each step keeps three quarters of the distance to the background, so the loop ends close to
    // it at the latest.
    for (int step = 0; step < 20; ++step) {
        const bool reads =
            contrastRatio(text, shown) >= readable &&
            std::all_of(shownColours.cbegin(), shownColours.cend(),
                        [&](const QColor& c) { return contrastRatio(c, shown) >= readable; });
        if (reads)
            break;
        shown = mixed(shown, background, 0.25);
    }
    return shown;
}

// Leaves both colour lists empty, which is what makes showsAsStored() true.
ColourScheme ColourScheme::light() {
    ColourScheme s;
    s.name = QStringLiteral("Light");
    s.background = Qt::white;
    s.text = Qt::black;
    s.gutterBackground = QColor(0xF0, 0xF0, 0xF0);
    s.gutterText = QColor(0x6E, 0x6E, 0x6E);
    s.gutterCurrentText = Qt::black;
    s.currentLine = QColor(0xFF, 0xFB, 0xDC);
    s.brace = QColor(0xB4, 0xDC, 0xFF);
    s.unmatchedBrace = QColor(0xFF, 0xA0, 0xA0);
    return s;
}

ColourScheme ColourScheme::dark() {
    ColourScheme s;
    s.name = QStringLiteral("Dark");
    s.background = QColor(0x1E, 0x1E, 0x1E);
    s.text = QColor(0xD4, 0xD4, 0xD4);
    s.gutterBackground = QColor(0x25, 0x25, 0x26);
    s.gutterText = QColor(0x9A, 0x9A, 0x9A);
    s.gutterCurrentText = QColor(0xE0, 0xE0, 0xE0);
    s.currentLine = QColor(0x2A, 0x2D, 0x2E);
    s.brace = QColor(0x3B, 0x4B, 0x5C);
    s.unmatchedBrace = QColor(0x6B, 0x2D, 0x2D);
    s.braceText = Qt::white;
    s.selection = QColor(0x26, 0x4F, 0x78);
    s.selectedText = Qt::white;
    // Black text, the two keyword blues, comments, and HTML's tags, comments
    // and scripts.
    s.storedColours = {0x000000, 0xFF0000, 0x7F0000, 0x008000, 0xBF0000, 0x7F7F7F, 0x000080};
    // Entry by entry in step with the list above: 0xFF0000, blue in Windows byte order, is shown
    // as 0x56, 0x9C, 0xD6. The first entry copies `text`, which must be set before this.
    s.shownColours = {s.text,
                      QColor(0x56, 0x9C, 0xD6),
                      QColor(0x6C, 0xB6, 0xFF),
                      QColor(0x7F, 0xB0, 0x69),
                      QColor(0x7A, 0xA6, 0xDA),
                      QColor(0xA8, 0xA8, 0xA8),
                      QColor(0xD6, 0x9D, 0x85)};
    return s;
}

// Any name but "Dark" in some letter case, an empty one included, gives the light scheme.
ColourScheme ColourScheme::named(const QString& name) {
    return name.compare(QLatin1String("Dark"), Qt::CaseInsensitive) == 0 ? dark() : light();
}

QStringList ColourScheme::names() {
    return {QStringLiteral("Light"), QStringLiteral("Dark")};
}

} // namespace editor
