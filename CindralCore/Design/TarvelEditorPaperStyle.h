#pragma once

#include "Design/TarvelThemeColor.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace cindral {

// The editor's paper: the page's own paper and ink colours, or the theme's.
class TarvelEditorPaperStyle {
public:
    enum Value : uint8_t {
        plain, page, manuscript, legalPad, sepia, eInk, solarized, flexoki, trueBlack, draftGrid, fountain, indexCard
    };

    constexpr TarvelEditorPaperStyle(Value value = plain) : m_value(value) {}
    constexpr operator Value() const { return m_value; }
    constexpr Value value() const { return m_value; }

    static std::optional<TarvelEditorPaperStyle> fromRawValue(const QString& rawValue);
    QString rawValue() const;
    QString id() const { return rawValue(); }
    static QList<TarvelEditorPaperStyle> allCases();
    QString title() const;

    // plain, page and manuscript take paper, ink and surface from the ink set.
    bool usesThemeSurfaces() const { return m_value == plain || m_value == page || m_value == manuscript; }
    // The five papers that tint the whole window with their own colours.
    bool isPageTheme() const;
    // The six styles the theme options reach stay; the rest become plain.
    TarvelEditorPaperStyle normalized() const;
    // eInk is always light and trueBlack always dark; the rest follow isDark.
    bool effectiveDark(bool isDark) const;

    TarvelThemeColor paperColor(bool isDark) const;
    TarvelThemeColor textColor(bool isDark) const;
    // The paper moved a few per cent toward the ink, opaque.
    TarvelThemeColor surfaceColor(bool isDark) const;

private:
    Value m_value;
};

inline size_t qHash(TarvelEditorPaperStyle style, size_t seed = 0) { return qHash(style.rawValue(), seed); }

} // namespace cindral
