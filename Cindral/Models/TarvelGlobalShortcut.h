#pragma once

#include "Models/RawValueEnum.h"

#include <QJsonObject>
#include <QMap>

#include <optional>

// The actions that have a system-wide hot key.
enum class GlobalShortcutAction { quickCapture, voiceCapture, jumpToNote, askTarvel, dailyNote, showTarvel };

template <>
struct cindral::RawValues<GlobalShortcutAction> {
    static constexpr std::array<std::pair<GlobalShortcutAction, const char*>, 6> table{{
        {GlobalShortcutAction::quickCapture, "quickCapture"},
        {GlobalShortcutAction::voiceCapture, "voiceCapture"},
        {GlobalShortcutAction::jumpToNote, "jumpToNote"},
        {GlobalShortcutAction::askTarvel, "askTarvel"},
        {GlobalShortcutAction::dailyNote, "dailyNote"},
        {GlobalShortcutAction::showTarvel, "showTarvel"},
    }};
};

enum class GlobalShortcutRegistrationState { duplicate, unavailable, registered, disabled };

// One hot-key binding: a virtual key code and a modifier mask (Control
// 0x1000, Option 0x800, Shift 0x200, Command 0x100).
struct TarvelGlobalShortcut {
    quint32 keyCode = 0;
    quint32 modifiers = 0;
    bool isEnabled = true;

    QJsonObject toJson() const;
    static std::optional<TarvelGlobalShortcut> fromJson(const QJsonObject& object);
    bool operator==(const TarvelGlobalShortcut&) const = default;
};

using GlobalShortcutTable = QMap<GlobalShortcutAction, TarvelGlobalShortcut>;

// Control-Option with Space, V, F, A and D; showing the window has no
// binding until the user gives it one.
GlobalShortcutTable builtInGlobalShortcuts();
