#include "Theme/TarvelDesktopAppearance.h"

#include "Design/TarvelSystemColors.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QGuiApplication>
#include <QPalette>

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearanceNamespace = QStringLiteral("org.freedesktop.appearance");

// Read and ReadOne wrap the value once or twice in variants.
QVariant unwrapped(QVariant value)
{
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

std::optional<QVariant> readValue(QDBusInterface& portal, const QString& key)
{
    for (const char* method : {"ReadOne", "Read"}) {
        const QDBusMessage reply = portal.call(QLatin1StringView(method), kAppearanceNamespace, key);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            return unwrapped(reply.arguments().first());
    }
    return std::nullopt;
}

std::optional<uint> readSetting(QDBusInterface& portal, const QString& key)
{
    const auto value = readValue(portal, key);
    if (!value)
        return std::nullopt;
    bool ok = false;
    const uint number = value->toUInt(&ok);
    return ok ? std::optional<uint>(number) : std::nullopt;
}

// accent-color is (ddd) in 0...1; values outside mean the desktop has none.
std::optional<cindral::TarvelThemeColor> accentFrom(const QVariant& value)
{
    if (value.userType() != qMetaTypeId<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument argument = value.value<QDBusArgument>();
    if (argument.currentType() != QDBusArgument::StructureType)
        return std::nullopt;
    double r = -1, g = -1, b = -1;
    argument.beginStructure();
    argument >> r >> g >> b;
    argument.endStructure();
    for (double c : {r, g, b}) {
        if (!(c >= 0 && c <= 1))
            return std::nullopt;
    }
    return cindral::TarvelThemeColor{r, g, b, 1};
}

} // namespace

TarvelDesktopAppearance& TarvelDesktopAppearance::shared()
{
    static TarvelDesktopAppearance* instance = new TarvelDesktopAppearance;
    return *instance;
}

TarvelDesktopAppearance::TarvelDesktopAppearance()
{
    readPortal();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        bus.connect(kPortalService, kPortalPath, kPortalInterface, QStringLiteral("SettingChanged"), this,
                    SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
    }
}

void TarvelDesktopAppearance::readPortal()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusInterface portal(kPortalService, kPortalPath, kPortalInterface, bus);
    if (!portal.isValid())
        return;
    portal.setTimeout(500);
    // color-scheme: 1 prefers dark, 2 prefers light, 0 no preference.
    if (const auto scheme = readSetting(portal, QStringLiteral("color-scheme"))) {
        if (*scheme == 1 || *scheme == 2)
            m_portalDark = *scheme == 1;
    }
    if (const auto accent = readValue(portal, QStringLiteral("accent-color")))
        cindral::TarvelSystemColors::setDesktopAccent(accentFrom(*accent));
    // contrast: 1 asks for higher contrast.
    if (const auto contrast = readSetting(portal, QStringLiteral("contrast")))
        m_portalHighContrast = *contrast == 1;
}

void TarvelDesktopAppearance::portalSettingChanged(const QString& nameSpace, const QString& key,
                                                   const QDBusVariant& value)
{
    if (nameSpace != kAppearanceNamespace)
        return;
    if (key == QLatin1StringView("accent-color")) {
        cindral::TarvelSystemColors::setDesktopAccent(accentFrom(unwrapped(value.variant())));
        emit changed();
        return;
    }
    const uint number = unwrapped(value.variant()).toUInt();
    if (key == QLatin1StringView("color-scheme"))
        m_portalDark = number == 1 ? std::optional<bool>(true) : number == 2 ? std::optional<bool>(false) : std::nullopt;
    else if (key == QLatin1StringView("contrast"))
        m_portalHighContrast = number == 1;
    else
        return;
    emit changed();
}

bool TarvelDesktopAppearance::prefersDark() const
{
    if (m_testDark)
        return *m_testDark;
    if (m_portalDark)
        return *m_portalDark;
    if (m_platformPaletteDark)
        return *m_platformPaletteDark;
    if (!qGuiApp)
        return false;
    // The platform theme's own palette: a dark window colour means a dark scheme.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

bool TarvelDesktopAppearance::increaseContrast() const
{
    if (m_testHighContrast)
        return *m_testHighContrast;
    return m_portalHighContrast.value_or(false);
}

void TarvelDesktopAppearance::notePlatformPalette(const QPalette& palette)
{
    if (!m_platformPaletteDark)
        m_platformPaletteDark = palette.color(QPalette::Window).lightness() < 128;
}

void TarvelDesktopAppearance::overrideForTesting(std::optional<bool> prefersDark, std::optional<bool> increaseContrast)
{
    m_testDark = prefersDark;
    m_testHighContrast = increaseContrast;
    emit changed();
}
