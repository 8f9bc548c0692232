#pragma once

#include <QList>
#include <QString>

namespace cindral {

// The part of the Moment.js date-format language that daily notes and note
// templates use: splitting a pattern into tokens and converting it into an
// ICU (LDML) date pattern. Pure functions; any thread.
namespace MomentDateFormat {

// In this order.
enum class Numeric {
    Year, YearTwoDigit, Month, DayOfMonth, DayOfYear, Weekday, LocaleWeekday, IsoWeekday,
    Hour24, Hour12, Hour1To24, Minute, Second, Quarter,
    LocaleWeek, LocaleWeekYear, LocaleWeekYearTwoDigit, IsoWeek, IsoWeekYear, IsoWeekYearTwoDigit,
};

enum class TextField { MonthShort, MonthLong, WeekdayMin, WeekdayShort, WeekdayLong, MeridiemUpper, MeridiemLower };

// One token of a pattern. `string` is the literal text or, for an
// unsupported token, its pattern text.
struct Token {
    enum class Kind { Literal, Numeric, Text, Unsupported };
    Kind kind = Kind::Literal;
    QString string;
    Numeric numeric = Numeric::Year;
    int padding = 0;        // minimum digits when formatting; 0 for none
    bool ordinal = false;   // English ordinal suffix
    TextField text = TextField::MonthShort;

    static Token literal(const QString& text);
    static Token number(Numeric field, int padding, bool ordinal = false);
    static Token name(TextField field);
    static Token unsupported(const QString& patternText);

    bool operator==(const Token& other) const;
};

// The pattern's tokens; adjacent literal text forms one literal token.
QList<Token> tokens(const QString& pattern);
// True when no token is unsupported; an empty pattern is supported.
bool isSupported(const QString& pattern);
// The equivalent ICU pattern: supported tokens become ICU fields, unsupported
// ones are copied unchanged and literal text is quoted.
QString icuPattern(const QString& fromMoment);

} // namespace MomentDateFormat

} // namespace cindral
