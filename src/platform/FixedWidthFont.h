#pragma once

#include <QFont>
#include <QString>

namespace platform {

// Whether the narrow "i", the wide "W" and a blank take the same room in the
// font: what columns of code need, whatever the font says of its pitch
// (some fonts of one width call themselves proportional).
bool hasOneWidth(const QFont& font);

// The family at the size, as a font of one width: the family when it
// resolves to one, else the system's fixed font (a missing family resolves
// to whatever the system substitutes, often a proportional one).
QFont fixedWidthFont(const QString& family, qreal pointSize);

} // namespace platform
