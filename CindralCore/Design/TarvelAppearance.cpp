#include "Design/TarvelAppearance.h"

namespace cindral {

QString rawValue(TarvelAppearance appearance)
{
    switch (appearance) {
    case TarvelAppearance::system: return QStringLiteral("system");
    case TarvelAppearance::light: return QStringLiteral("light");
    case TarvelAppearance::dark: return QStringLiteral("dark");
    }
    return {};
}

QString title(TarvelAppearance appearance)
{
    switch (appearance) {
    case TarvelAppearance::system: return QStringLiteral("Follow System");
    case TarvelAppearance::light: return QStringLiteral("Light");
    case TarvelAppearance::dark: return QStringLiteral("Dark");
    }
    return {};
}

template <>
QList<TarvelAppearance> allCases<TarvelAppearance>()
{
    return {TarvelAppearance::system, TarvelAppearance::light, TarvelAppearance::dark};
}

} // namespace cindral
