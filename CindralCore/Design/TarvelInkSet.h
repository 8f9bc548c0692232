#pragma once

#include "Design/TarvelInkIdentity.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>

namespace cindral {

struct InkSet;
class TarvelEditorPaperStyle;

// The user's ink-set selection: the system ink or one of six named inks.
class TarvelInkSet {
public:
    enum Value : uint8_t { system, clay, indigo, moss, graphite, rose, marigold };
    // The roles the adaptive window colours follow.
    enum class AdaptiveSlot : uint8_t { accent, paper, sidebar };

    constexpr TarvelInkSet(Value value = system) : m_value(value) {}
    constexpr operator Value() const { return m_value; }
    constexpr Value value() const { return m_value; }

    static std::optional<TarvelInkSet> fromRawValue(const QString& rawValue);
    QString rawValue() const;
    QString id() const { return rawValue(); }
    static QList<TarvelInkSet> allCases();
    // The raw value with its first letter capitalised.
    QString displayName() const;

    // The palette pair of each named ink, built once; none for system.
    static const std::map<Value, TarvelInkIdentity::Pair>& identityPairs();

    // Builds the ink set without any memo.
    InkSet makeInkSet(bool isDark, bool increaseContrast) const;
    InkSet buildInkSet(bool isDark, bool increaseContrast) const;
    // The ink set, built once per (selection, dark, contrast) for the named
    // inks and afresh on every call for system. Thread-safe.
    InkSet resolvedInkSet(bool isDark, bool increaseContrast) const;
    // The editor's ink set under a paper style: the style's paper, ink and
    // surface replace some roles, held legible against the paper.
    InkSet pageInkSet(TarvelEditorPaperStyle paper, bool isDark, bool increaseContrast) const;

    // How many named ink sets the resolver holds (for diagnostics and tests).
    static int resolvedInkMemoCount();

private:
    Value m_value;
};

inline size_t qHash(TarvelInkSet ink, size_t seed = 0) { return qHash(ink.rawValue(), seed); }

} // namespace cindral
