#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <optional>

namespace cindral {

// One of the six named inks the application can be painted with, each with a
// light and a dark palette of twelve "#RRGGBB" colours.
class TarvelInkIdentity {
public:
    enum Value { clay, indigo, moss, graphite, rose, marigold };

    struct Palette {
        QString paperHex;
        QString surfaceHex;
        QString inkHex;
        QString lineHex;
        QString accentHex;
        QString accentSoftHex;
        QString onAccentHex;
        QString shellAppHex;
        QString shellSidebarHex;
        QString shellListHex;
        QString shellSelectedHex;
        QString shellElevatedHex;

        bool operator==(const Palette&) const = default;
        QJsonObject toJson() const;
        // Every one of the twelve keys is required and must hold a string.
        static std::optional<Palette> fromJson(const QJsonObject& object);
    };

    struct Pair {
        Palette light;
        Palette dark;

        bool operator==(const Pair&) const = default;
        QJsonObject toJson() const;
        static std::optional<Pair> fromJson(const QJsonObject& object);
    };

    constexpr TarvelInkIdentity(Value value) : m_value(value) {}
    constexpr operator Value() const { return m_value; }
    constexpr Value value() const { return m_value; }

    // The ink whose name equals the text exactly, or absent.
    static std::optional<TarvelInkIdentity> fromRawValue(const QString& rawValue);
    QString rawValue() const;
    static QList<TarvelInkIdentity> allCases();

    // The palette pair of every ink, built once.
    static const std::map<Value, Pair>& palettes();
    // The ink's palette for the appearance.
    Palette resolved(bool isDark) const;

    QJsonValue toJson() const { return rawValue(); }
    static std::optional<TarvelInkIdentity> fromJson(const QJsonValue& value);

private:
    Value m_value;
};

inline size_t qHash(TarvelInkIdentity ink, size_t seed = 0)
{
    return std::hash<int>()(int(ink.value())) ^ seed;
}

// Neutral surfaces of the ink set that follows the system appearance.
namespace TarvelLightSurfaces {
inline const QString sidebar = QStringLiteral("#EDEDED");
}

namespace TarvelDarkSurfaces {
inline const QString paper = QStringLiteral("#2B2C2D");
inline const QString sidebar = QStringLiteral("#27292A");
inline const QString surface = QStringLiteral("#333536");
inline const QString line = QStringLiteral("#3C3E40");
inline const QString selected = QStringLiteral("#444749");
inline const QString elevated = QStringLiteral("#3A3C3E");
} // namespace TarvelDarkSurfaces

} // namespace cindral

template <>
struct std::hash<cindral::TarvelInkIdentity> {
    size_t operator()(cindral::TarvelInkIdentity ink) const noexcept { return std::hash<int>()(int(ink.value())); }
};
