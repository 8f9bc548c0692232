#include "Platform/GlobalHotKeyCenter.h"

#include "Platform/GlobalShortcutsPortal.h"

#include <QHash>

#include <utility>

namespace {

// Key names of the stored virtual key codes, as the portal's trigger format
// spells them (xkb key names).
const QHash<quint32, QString>& keyNames()
{
    static const QHash<quint32, QString> names = [] {
        QHash<quint32, QString> table;
        const std::pair<quint32, const char*> keys[] = {
            {0, "a"}, {1, "s"}, {2, "d"}, {3, "f"}, {4, "h"}, {5, "g"}, {6, "z"}, {7, "x"}, {8, "c"}, {9, "v"},
            {11, "b"}, {12, "q"}, {13, "w"}, {14, "e"}, {15, "r"}, {16, "y"}, {17, "t"}, {18, "1"}, {19, "2"},
            {20, "3"}, {21, "4"}, {22, "6"}, {23, "5"}, {24, "equal"}, {25, "9"}, {26, "7"}, {27, "minus"},
            {28, "8"}, {29, "0"}, {30, "bracketright"}, {31, "o"}, {32, "u"}, {33, "bracketleft"}, {34, "i"},
            {35, "p"}, {36, "Return"}, {37, "l"}, {38, "j"}, {39, "apostrophe"}, {40, "k"}, {41, "semicolon"},
            {42, "backslash"}, {43, "comma"}, {44, "slash"}, {45, "n"}, {46, "m"}, {47, "period"}, {48, "Tab"},
            {49, "space"}, {50, "grave"}, {51, "BackSpace"}, {53, "Escape"}, {96, "F5"}, {97, "F6"}, {98, "F7"},
            {99, "F3"}, {100, "F8"}, {101, "F9"}, {103, "F11"}, {109, "F10"}, {111, "F12"}, {115, "Home"},
            {116, "Page_Up"}, {117, "Delete"}, {118, "F4"}, {119, "End"}, {120, "F2"}, {121, "Page_Down"},
            {122, "F1"}, {123, "Left"}, {124, "Right"}, {125, "Down"}, {126, "Up"},
        };
        for (const auto& [code, name] : keys)
            table.insert(code, QString::fromLatin1(name));
        return table;
    }();
    return names;
}

QString actionDescription(GlobalShortcutAction action)
{
    switch (action) {
    case GlobalShortcutAction::quickCapture: return QStringLiteral("Quick Capture");
    case GlobalShortcutAction::voiceCapture: return QStringLiteral("Voice Capture");
    case GlobalShortcutAction::jumpToNote: return QStringLiteral("Jump to Note");
    case GlobalShortcutAction::askTarvel: return QStringLiteral("Ask Tarvel");
    case GlobalShortcutAction::dailyNote: return QStringLiteral("Today");
    case GlobalShortcutAction::showTarvel: return QStringLiteral("Show Tarvel");
    }
    return {};
}

} // namespace

GlobalHotKeyCenter::GlobalHotKeyCenter(QObject* parent)
    : GlobalHotKeyCenter(QDBusConnection::sessionBus(), parent)
{
}

GlobalHotKeyCenter::GlobalHotKeyCenter(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
{
}

GlobalHotKeyCenter::~GlobalHotKeyCenter() = default;

QString GlobalHotKeyCenter::portalTrigger(const TarvelGlobalShortcut& shortcut)
{
    const auto key = keyNames().constFind(shortcut.keyCode);
    if (key == keyNames().cend())
        return {};
    QStringList parts;
    const std::pair<quint32, const char*> modifiers[] = {
        {0x1000, "CTRL"}, {0x800, "ALT"}, {0x200, "SHIFT"}, {0x100, "LOGO"}};
    for (const auto& [mask, name] : modifiers) {
        if (shortcut.modifiers & mask)
            parts.append(QString::fromLatin1(name));
    }
    parts.append(*key);
    return parts.join(QLatin1Char('+'));
}

GlobalHotKeyCenter::RegistrationStates GlobalHotKeyCenter::statesWithoutSystemBinding(const GlobalShortcutTable& shortcuts)
{
    RegistrationStates states;
    QList<std::pair<quint32, quint32>> held;
    for (const GlobalShortcutAction action : cindral::allCases<GlobalShortcutAction>()) {
        const auto binding = shortcuts.constFind(action);
        if (binding == shortcuts.cend() || !binding->isEnabled) {
            states.insert(action, GlobalShortcutRegistrationState::disabled);
            continue;
        }
        const std::pair<quint32, quint32> combination{binding->keyCode, binding->modifiers};
        if (held.contains(combination)) {
            states.insert(action, GlobalShortcutRegistrationState::duplicate);
            continue;
        }
        held.append(combination);
        states.insert(action, GlobalShortcutRegistrationState::unavailable);
    }
    return states;
}

GlobalHotKeyCenter::RegistrationStates GlobalHotKeyCenter::registerShortcuts(const GlobalShortcutTable& shortcuts)
{
    // The same table again (the window shown once more) is already bound or
    // on its way; asking the desktop again could ask the user again.
    if (m_portal && m_requestedTable == shortcuts)
        return m_states;
    m_states = statesWithoutSystemBinding(shortcuts);
    if (!m_portal) {
        if (!GlobalShortcutsPortal::isAvailable(m_bus))
            return m_states;
        m_portal = std::make_unique<GlobalShortcutsPortal>(m_bus);
        connect(m_portal.get(), &GlobalShortcutsPortal::activated, this, [this](const QString& id) {
            // Only bound actions fire; anything else the desktop sends is ignored.
            const std::optional<GlobalShortcutAction> action = cindral::fromRawValue<GlobalShortcutAction>(id);
            if (action && m_states.value(*action) == GlobalShortcutRegistrationState::registered)
                emit activated(id);
        });
        connect(m_portal.get(), &GlobalShortcutsPortal::bound, this, [this](const QStringList& ids) {
            for (auto it = m_states.begin(); it != m_states.end(); ++it) {
                if (it.value() == GlobalShortcutRegistrationState::unavailable
                    && ids.contains(cindral::rawValue(it.key())))
                    it.value() = GlobalShortcutRegistrationState::registered;
            }
            emit registrationStatesChanged(m_states);
        });
    }
    // The portal's table replaces the whole set, so actions that stopped
    // being bindable drop out of it.
    QList<GlobalShortcutsPortal::Shortcut> bindable;
    for (auto it = m_states.cbegin(); it != m_states.cend(); ++it) {
        if (it.value() == GlobalShortcutRegistrationState::unavailable)
            bindable.append({cindral::rawValue(it.key()), actionDescription(it.key()),
                             portalTrigger(shortcuts.value(it.key()))});
    }
    m_requestedTable = shortcuts;
    m_portal->bind(bindable);
    return m_states;
}
