#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <utility>

// Enumerations stored or offered by raw value. Each one specialises
// RawValues<E> with its cases in declaration order; reading compares the
// whole text, case-sensitively.
template <typename E>
struct RawValues;

template <typename E>
QString rawValue(E value)
{
    for (const auto& [item, raw] : RawValues<E>::table) {
        if (item == value)
            return QString::fromLatin1(raw);
    }
    return {};
}

template <typename E>
std::optional<E> fromRawValue(const QString& text)
{
    for (const auto& [item, raw] : RawValues<E>::table) {
        if (text == QLatin1StringView(raw))
            return item;
    }
    return std::nullopt;
}

template <typename E>
QList<E> allCases()
{
    QList<E> cases;
    for (const auto& entry : RawValues<E>::table)
        cases.append(entry.first);
    return cases;
}
