#include "Research/ResearchCitekey.h"

#include <gtest/gtest.h>

using namespace cindral;

TEST(ResearchCitekeyTest, DigitsAndLetters)
{
    EXPECT_EQ(ResearchCitekey::digits(u"c. 1999"_qs), u"1999"_qs);
    EXPECT_EQ(ResearchCitekey::digits(u"no digits"_qs), QString());
    EXPECT_EQ(ResearchCitekey::digits(QStringLiteral("\u0661\u0662 3")), u"3"_qs); // only ASCII digits

    const std::pair<QString, QString> letters[] = {
        {QStringLiteral("\u00dcber die Natur"), u"uberdienatur"_qs},
        {u"Crème Brûlée, 2nd ed."_qs, u"cremebruleended"_qs},
        {QStringLiteral("Stra\u00dfe \u00c6ther \u00d8re \u00deing \u0110o \u0141\u00f3d\u017a \u0152uvre"), u"strasseaetherorethingdolodzoeuvre"_qs},
        {QStringLiteral("\u0410\u0411\u0412 \u4e2d\u6587 ?!"), QString()},
        {QString(), QString()},
    };
    for (const auto& [in, out] : letters)
        EXPECT_EQ(ResearchCitekey::letters(in), out) << in.toStdString();
}
