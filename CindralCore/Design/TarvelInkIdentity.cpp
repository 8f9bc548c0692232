#include "Design/TarvelInkIdentity.h"

namespace cindral {

namespace {

using Palette = TarvelInkIdentity::Palette;
using Pair = TarvelInkIdentity::Pair;

// Keys in field order; the JSON form of a palette uses exactly these.
constexpr const char* kPaletteKeys[] = {
    "paperHex", "surfaceHex", "inkHex", "lineHex", "accentHex", "accentSoftHex", "onAccentHex",
    "shellAppHex", "shellSidebarHex", "shellListHex", "shellSelectedHex", "shellElevatedHex",
};

QString* paletteField(Palette& p, int index)
{
    QString* fields[] = {&p.paperHex, &p.surfaceHex, &p.inkHex, &p.lineHex, &p.accentHex, &p.accentSoftHex,
                         &p.onAccentHex, &p.shellAppHex, &p.shellSidebarHex, &p.shellListHex,
                         &p.shellSelectedHex, &p.shellElevatedHex};
    return fields[index];
}

Palette light(const char* ink, const char* line, const char* accent, const char* accentSoft, const char* onAccent)
{
    return Palette{"#FFFFFF", "#F5F5F7", ink, line, accent, accentSoft, onAccent,
                   "#FFFFFF", "#EDEDED", "#FFFFFF", "#ECECEF", "#F5F5F7"};
}

Palette dark(const char* ink, const char* accent, const char* accentSoft, const char* onAccent)
{
    return Palette{"#2B2C2D", "#333536", ink, "#3C3E40", accent, accentSoft, onAccent,
                   "#2B2C2D", "#27292A", "#2B2C2D", "#444749", "#3A3C3E"};
}

} // namespace

QJsonObject TarvelInkIdentity::Palette::toJson() const
{
    QJsonObject object;
    Palette copy = *this;
    for (int i = 0; i < 12; ++i)
        object.insert(QLatin1StringView(kPaletteKeys[i]), *paletteField(copy, i));
    return object;
}

std::optional<TarvelInkIdentity::Palette> TarvelInkIdentity::Palette::fromJson(const QJsonObject& object)
{
    Palette palette;
    for (int i = 0; i < 12; ++i) {
        const QJsonValue value = object.value(QLatin1StringView(kPaletteKeys[i]));
        if (!value.isString())
            return std::nullopt;
        *paletteField(palette, i) = value.toString();
    }
    return palette;
}

QJsonObject TarvelInkIdentity::Pair::toJson() const
{
    return QJsonObject{{"light", light.toJson()}, {"dark", dark.toJson()}};
}

std::optional<TarvelInkIdentity::Pair> TarvelInkIdentity::Pair::fromJson(const QJsonObject& object)
{
    const QJsonValue lightValue = object.value(QLatin1StringView("light"));
    const QJsonValue darkValue = object.value(QLatin1StringView("dark"));
    if (!lightValue.isObject() || !darkValue.isObject())
        return std::nullopt;
    auto lightPalette = Palette::fromJson(lightValue.toObject());
    auto darkPalette = Palette::fromJson(darkValue.toObject());
    if (!lightPalette || !darkPalette)
        return std::nullopt;
    return Pair{*lightPalette, *darkPalette};
}

std::optional<TarvelInkIdentity> TarvelInkIdentity::fromRawValue(const QString& rawValue)
{
    for (TarvelInkIdentity ink : allCases()) {
        if (ink.rawValue() == rawValue)
            return ink;
    }
    return std::nullopt;
}

QString TarvelInkIdentity::rawValue() const
{
    switch (m_value) {
    case clay: return QStringLiteral("clay");
    case indigo: return QStringLiteral("indigo");
    case moss: return QStringLiteral("moss");
    case graphite: return QStringLiteral("graphite");
    case rose: return QStringLiteral("rose");
    case marigold: return QStringLiteral("marigold");
    }
    return {};
}

QList<TarvelInkIdentity> TarvelInkIdentity::allCases()
{
    return {clay, indigo, moss, graphite, rose, marigold};
}

const std::map<TarvelInkIdentity::Value, TarvelInkIdentity::Pair>& TarvelInkIdentity::palettes()
{
    static const std::map<Value, Pair> table = {
        {clay, {light("#29211D", "#E2DFDB", "#B75B2E", "#FFE9DB", "#FFFCF4"),
                dark("#EDE7E1", "#C46026", "#3A2418", "#FFF6EC")}},
        {indigo, {light("#222433", "#DDE0EA", "#4A55A2", "#E8EAF8", "#FFFFFF"),
                  dark("#E9EAF3", "#8E99F0", "#292D4D", "#11131D")}},
        {moss, {light("#20271F", "#DAE2D8", "#3A874F", "#E2F1E5", "#FFFFFF"),
                dark("#E8EFE8", "#63B878", "#213829", "#0E1A11")}},
        {graphite, {light("#1D1D1F", "#DDDDDF", "#0A84FF", "#E4F2FF", "#FFFFFF"),
                    dark("#F2F2F7", "#0A84FF", "#142B42", "#FFFFFF")}},
        {rose, {light("#2B2022", "#E7DADD", "#A8445B", "#FBE3E9", "#FFFFFF"),
                dark("#F2E8EB", "#D36A82", "#40212A", "#1E0D11")}},
        {marigold, {light("#2B261B", "#E6DECA", "#8C6500", "#FFF0C2", "#FFFFFF"),
                    dark("#F1EBDC", "#C79422", "#423414", "#171209")}},
    };
    return table;
}

TarvelInkIdentity::Palette TarvelInkIdentity::resolved(bool isDark) const
{
    const auto& table = palettes();
    auto it = table.find(m_value);
    if (it == table.end())
        it = table.find(clay);
    return isDark ? it->second.dark : it->second.light;
}

std::optional<TarvelInkIdentity> TarvelInkIdentity::fromJson(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    return fromRawValue(value.toString());
}

} // namespace cindral
