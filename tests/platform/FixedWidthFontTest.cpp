/*
 * Checks that a font requested by family and size has one width even if the family is unknown or
 * proportional. The second test shows that the width check can also say no, without which the
 * first would prove little.
 */
#include "platform/FixedWidthFont.h"

#include <QFontInfo>
#include <gtest/gtest.h>

TEST(FixedWidthFont, AnyFamilyGivesAFontOfOneWidthAtTheSize) {
    // A family of one width, one the system substitutes for, and a
    // proportional one.
    for (const char* family : {"Courier New", "No Such Family Anywhere", "Liberation Sans"}) {
        // A fractional size would show any rounding to whole points.
        const QFont font = platform::fixedWidthFont(family, 9.75);
        EXPECT_TRUE(platform::hasOneWidth(font))
            << family << " resolves to " << qPrintable(QFontInfo(font).family());
        EXPECT_DOUBLE_EQ(font.pointSizeF(), 9.75) << family;
    }
}

TEST(FixedWidthFont, AProportionalFontIsToldApart) {
    QFont proportional(QStringLiteral("Liberation Sans"));
    proportional.setStyleHint(QFont::SansSerif);
    EXPECT_FALSE(platform::hasOneWidth(proportional))
        << qPrintable(QFontInfo(proportional).family());
}
