#include "Notes/FrontmatterValue.h"

#include "Notes/FrontmatterParser.h"

#include <charconv>
#include <cmath>

namespace cindral {

FrontmatterValue FrontmatterValue::fromText(const QString& text)
{
    FrontmatterValue v;
    v.m_kind = Kind::Text;
    v.m_string = text;
    return v;
}

FrontmatterValue FrontmatterValue::fromNumber(double number)
{
    FrontmatterValue v;
    v.m_kind = Kind::Number;
    v.m_number = number;
    return v;
}

FrontmatterValue FrontmatterValue::fromBool(bool value)
{
    FrontmatterValue v;
    v.m_kind = Kind::Bool;
    v.m_bool = value;
    return v;
}

FrontmatterValue FrontmatterValue::fromDate(const QString& date)
{
    FrontmatterValue v;
    v.m_kind = Kind::Date;
    v.m_string = date;
    return v;
}

FrontmatterValue FrontmatterValue::fromList(const QStringList& items)
{
    FrontmatterValue v;
    v.m_kind = Kind::List;
    v.m_list = items;
    return v;
}

QString FrontmatterValue::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Text: return QStringLiteral("text");
    case Kind::Number: return QStringLiteral("number");
    case Kind::Bool: return QStringLiteral("bool");
    case Kind::Date: return QStringLiteral("date");
    case Kind::List: return QStringLiteral("list");
    }
    return QStringLiteral("text");
}

QString FrontmatterValue::kind() const
{
    return kindName(m_kind);
}

static QString numberDisplayString(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    if (value == std::round(value) && std::fabs(value) < 1e15) {
        // Whole numbers print without a fraction; negative zero prints as 0.
        return QString::number(static_cast<long long>(value));
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString FrontmatterValue::displayString() const
{
    switch (m_kind) {
    case Kind::Text:
    case Kind::Date:
        return m_string;
    case Kind::Bool:
        return m_bool ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::List:
        return m_list.join(QStringLiteral(", "));
    case Kind::Number:
        return numberDisplayString(m_number);
    }
    return m_string;
}

FrontmatterValue::DisplayKind FrontmatterValue::displayKind() const
{
    if (m_kind == Kind::Text)
        return FrontmatterParser::looksLikeISODate(m_string) ? Kind::Date : Kind::Text;
    return m_kind;
}

bool FrontmatterValue::operator==(const FrontmatterValue& other) const
{
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case Kind::Text:
    case Kind::Date:
        return m_string == other.m_string;
    case Kind::Number:
        return m_number == other.m_number;
    case Kind::Bool:
        return m_bool == other.m_bool;
    case Kind::List:
        return m_list == other.m_list;
    }
    return false;
}

} // namespace cindral
