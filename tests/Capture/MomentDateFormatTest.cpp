#include "Capture/MomentDateFormat.h"

#include <gtest/gtest.h>

using namespace cindral;
namespace MDF = MomentDateFormat;
using MDF::Numeric;
using MDF::TextField;
using MDF::Token;

TEST(MomentDateFormat, IcuPatterns)
{
    struct Case { const char* moment; const char* icu; };
    const Case cases[] = {
        {"YYYY-MM-DD", "yyyy-MM-dd"},
        {"dddd, [the] Do", "EEEE, 'the' d"},
        {"[o'clock]", "'o''clock'"},
        {"D.M.YY", "d.M.yy"},
        {"", ""},
        {"HH:mm", "HH:mm"},
        {"h:mm a", "h:mm a"},
        {"MMM MMMM ddd dd", "MMM MMMM EEE EEEEEE"},
        {"YYYYY GGGG gg [W]WW w Q", "yyyyy YYYY YY 'W'ww w Q"},
        {"DDDD DDD k e E", "DDD D k e e"},
        {"LT [at] X", "LT 'at' X"},
        {"YYYY年M月D日", "yyyy年M月d日"},
        {"[Week]é", "'Week'é"},
        {"\\YYYY", "'YYYY'"},
        {"MMMMM", "MMMMM"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MDF::icuPattern(QString::fromUtf8(c.moment)), QString::fromUtf8(c.icu)) << c.moment;
}

TEST(MomentDateFormat, Tokens)
{
    EXPECT_EQ(MDF::tokens(QStringLiteral("[a]b]c")), QList<Token>{Token::literal(QStringLiteral("a]bc"))});
    EXPECT_EQ(MDF::tokens(QStringLiteral("[YYYY")),
              (QList<Token>{Token::literal(QStringLiteral("[")), Token::number(Numeric::Year, 4)}));
    EXPECT_EQ(MDF::tokens(QStringLiteral("[]c\\")), QList<Token>{Token::literal(QStringLiteral("c"))});
    EXPECT_EQ(MDF::tokens(QStringLiteral("YYY")),
              (QList<Token>{Token::number(Numeric::YearTwoDigit, 2), Token::number(Numeric::Year, 4)}));
    EXPECT_EQ(MDF::tokens(QStringLiteral("ggg")),
              (QList<Token>{Token::number(Numeric::LocaleWeekYearTwoDigit, 2), Token::literal(QStringLiteral("g"))}));
    EXPECT_EQ(MDF::tokens(QStringLiteral("MMMMM")),
              (QList<Token>{Token::name(TextField::MonthLong), Token::number(Numeric::Month, 0)}));
    EXPECT_EQ(MDF::tokens(QStringLiteral("DDDo Do do Mo")),
              (QList<Token>{Token::number(Numeric::DayOfYear, 0, true), Token::literal(QStringLiteral(" ")),
                            Token::number(Numeric::DayOfMonth, 0, true), Token::literal(QStringLiteral(" ")),
                            Token::number(Numeric::Weekday, 0, true), Token::literal(QStringLiteral(" ")),
                            Token::number(Numeric::Month, 0, true)}));
    EXPECT_EQ(MDF::tokens(QStringLiteral("LTS LLL yo SSS")),
              (QList<Token>{Token::unsupported(QStringLiteral("LTS")), Token::literal(QStringLiteral(" ")),
                            Token::unsupported(QStringLiteral("LLL")), Token::literal(QStringLiteral(" ")),
                            Token::unsupported(QStringLiteral("yo")), Token::literal(QStringLiteral(" ")),
                            Token::unsupported(QStringLiteral("SSS"))}));

    EXPECT_TRUE(MDF::isSupported(QStringLiteral("YYYY-MM-DD")));
    EXPECT_TRUE(MDF::isSupported(QString()));
    for (const char* no : {"LL", "YYYYYY", "X", "zz"})
        EXPECT_FALSE(MDF::isSupported(QString::fromUtf8(no))) << no;
}
