#include "Design/TarvelAppearance.h"

namespace cindral {

QString title(TarvelAppearance appearance)
{
    switch (appearance) {
    case TarvelAppearance::system: return QStringLiteral("Follow System");
    case TarvelAppearance::light: return QStringLiteral("Light");
    case TarvelAppearance::dark: return QStringLiteral("Dark");
    }
    return {};
}

} // namespace cindral
