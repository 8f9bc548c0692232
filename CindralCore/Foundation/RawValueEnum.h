#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <utility>

namespace cindral {

// Enumerations stored or offered by raw value. Each one specialises
// RawValues<E> with a `table` of (case, text) pairs in declaration order;
// reading compares the whole text, case-sensitively.
template <typename E>
struct RawValues;

template <typename E>
concept HasRawValues = requires { RawValues<E>::table; };

template <HasRawValues E>
QString rawValue(E value)
{
    // Tables list the cases in declaration order, so the case's own row is
    // usually the one at its index.
    const auto& table = RawValues<E>::table;
    if (const auto index = size_t(value); index < table.size() && table[index].first == value)
        return QString::fromLatin1(table[index].second);
    for (const auto& [item, raw] : RawValues<E>::table) {
        if (item == value)
            return QString::fromLatin1(raw);
    }
    return {};
}

template <HasRawValues E>
std::optional<E> fromRawValue(const QString& text)
{
    for (const auto& [item, raw] : RawValues<E>::table) {
        if (text == QLatin1StringView(raw))
            return item;
    }
    return std::nullopt;
}

// The stored text read as a case, or the fallback when it is none.
template <HasRawValues E>
E fromRawValue(const QString& text, E fallback)
{
    return fromRawValue<E>(text).value_or(fallback);
}

template <HasRawValues E>
QList<E> allCases()
{
    QList<E> cases;
    cases.reserve(qsizetype(RawValues<E>::table.size()));
    for (const auto& entry : RawValues<E>::table)
        cases.append(entry.first);
    return cases;
}

} // namespace cindral
