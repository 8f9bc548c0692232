#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace cindral {

// Closed choice lists stored by raw value: each enumeration specialises
// allCases<E>() and overloads rawValue(E); reading matches the whole text,
// case-sensitively.
template <typename E>
QList<E> allCases();

template <typename E>
std::optional<E> fromRawValue(const QString& text)
{
    for (E value : allCases<E>()) {
        if (rawValue(value) == text)
            return value;
    }
    return std::nullopt;
}

// The stored text read as a case, or the fallback when it is none.
template <typename E>
E fromRawValue(const QString& text, E fallback)
{
    return fromRawValue<E>(text).value_or(fallback);
}

} // namespace cindral
