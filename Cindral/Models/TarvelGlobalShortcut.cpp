#include "Models/TarvelGlobalShortcut.h"

#include <QJsonValue>

#include <cmath>
#include <limits>

namespace {

std::optional<quint32> unsigned32(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number < 0 || number > std::numeric_limits<quint32>::max() || std::floor(number) != number)
        return std::nullopt;
    return static_cast<quint32>(number);
}

} // namespace

QJsonObject TarvelGlobalShortcut::toJson() const
{
    return QJsonObject{{QStringLiteral("keyCode"), static_cast<double>(keyCode)},
                       {QStringLiteral("modifiers"), static_cast<double>(modifiers)},
                       {QStringLiteral("isEnabled"), isEnabled}};
}

std::optional<TarvelGlobalShortcut> TarvelGlobalShortcut::fromJson(const QJsonObject& object)
{
    const std::optional<quint32> keyCode = unsigned32(object.value(QStringLiteral("keyCode")));
    const std::optional<quint32> modifiers = unsigned32(object.value(QStringLiteral("modifiers")));
    const QJsonValue enabled = object.value(QStringLiteral("isEnabled"));
    if (!keyCode || !modifiers || !enabled.isBool())
        return std::nullopt;
    return TarvelGlobalShortcut{*keyCode, *modifiers, enabled.toBool()};
}

GlobalShortcutTable builtInGlobalShortcuts()
{
    constexpr quint32 controlOption = 0x1800;
    return GlobalShortcutTable{
        {GlobalShortcutAction::quickCapture, {49, controlOption, true}},
        {GlobalShortcutAction::voiceCapture, {9, controlOption, true}},
        {GlobalShortcutAction::jumpToNote, {3, controlOption, true}},
        {GlobalShortcutAction::askTarvel, {0, controlOption, true}},
        {GlobalShortcutAction::dailyNote, {2, controlOption, true}},
    };
}
