#pragma once

#include "editor/RtfCodec.h"

#include <QVector>
#include <initializer_list>
#include <string>

namespace rtf_test {

constexpr qint64 kAuto = -1;
constexpr qint64 kBlack = 0x000000;
constexpr qint64 kRed = 0x0000FF;
constexpr qint64 kBlue = 0xFF0000;
constexpr qint64 kDarkBlue = 0x7F0000;
constexpr qint64 kGreen = 0x008000;
constexpr qint64 kYellow = 0x00FFFF;

rtf::Run run(const QString& text, qint64 colour = kAuto, qint64 backColour = kAuto);
rtf::Document document(std::initializer_list<rtf::Run> runs);

// Runs as readable text, "[colour/back]text" each, with control characters
// and line breaks escaped, so that failures show what differs.
std::string describe(const QVector<rtf::Run>& runs);

} // namespace rtf_test
