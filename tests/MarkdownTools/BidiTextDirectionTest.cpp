#include "MarkdownTools/BidiTextDirection.h"

#include <gtest/gtest.h>

using namespace cindral;

TEST(BidiTextDirection, FirstStrongScalarDecides)
{
    struct Case { QString text; BidiTextDirection expected; };
    const Case cases[] = {
        {QString(), BidiTextDirection::leftToRight},
        {QStringLiteral("12, 34 -- !?"), BidiTextDirection::leftToRight},
        {QStringLiteral("12  \u05e9\u05dc\u05d5\u05dd"), BidiTextDirection::rightToLeft},
        {QStringLiteral("\u05e9 and a long English sentence after it"), BidiTextDirection::rightToLeft},
        {QStringLiteral("Note \u0645\u0631\u062d\u0628\u0627"), BidiTextDirection::leftToRight},
        {QStringLiteral("\ufefb"), BidiTextDirection::rightToLeft},
        {QStringLiteral("(\U0001E900)"), BidiTextDirection::rightToLeft},   // Adlam
        {QStringLiteral("\u0860"), BidiTextDirection::leftToRight},         // Syriac Supplement, outside the table
        {QStringLiteral("\u08a0"), BidiTextDirection::rightToLeft},
        {QStringLiteral("\U0001F600 \u0416"), BidiTextDirection::leftToRight}, // emoji is neutral, Cyrillic decides
        {QStringLiteral("\u6f22\u05d0"), BidiTextDirection::leftToRight},
        {QStringLiteral("\U00010900"), BidiTextDirection::rightToLeft},     // Phoenician
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dominantTextDirection(c.text), c.expected) << c.text.toStdString();
        EXPECT_EQ(isRightToLeft(c.text), c.expected == BidiTextDirection::rightToLeft);
    }
}
