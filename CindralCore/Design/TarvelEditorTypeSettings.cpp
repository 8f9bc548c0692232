#include "Design/TarvelEditorTypeSettings.h"

#include <cmath>

namespace cindral {

QJsonObject TarvelEditorTypeSettings::toPageJson() const
{
    return QJsonObject{{QStringLiteral("letterSpacing"), letterSpacing},
                       {QStringLiteral("paragraphSpacing"), paragraphSpacing},
                       {QStringLiteral("lineWidth"), lineWidth},
                       {QStringLiteral("lineCharacters"), lineCharacters()}};
}

double TarvelEditorTypeSettings::migratedLineWidth(double stored)
{
    if (std::abs(stored - 900) < 0.001)
        return 760;
    if (std::abs(stored - 980) < 0.001)
        return 900;
    return stored;
}

} // namespace cindral
