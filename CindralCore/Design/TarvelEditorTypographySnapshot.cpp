#include "Design/TarvelEditorTypographySnapshot.h"

namespace cindral {

QJsonObject TarvelEditorTypographySnapshot::toJson() const
{
    return QJsonObject{{QStringLiteral("fontRawValue"), fontRawValue},
                       {QStringLiteral("fontSize"), fontSize},
                       {QStringLiteral("letterSpacing"), letterSpacing},
                       {QStringLiteral("paragraphSpacing"), paragraphSpacing},
                       {QStringLiteral("lineWidth"), lineWidth}};
}

std::optional<TarvelEditorTypographySnapshot> TarvelEditorTypographySnapshot::fromJson(const QJsonObject& object)
{
    const QJsonValue font = object.value(QLatin1StringView("fontRawValue"));
    const QJsonValue size = object.value(QLatin1StringView("fontSize"));
    const QJsonValue letter = object.value(QLatin1StringView("letterSpacing"));
    const QJsonValue paragraph = object.value(QLatin1StringView("paragraphSpacing"));
    const QJsonValue width = object.value(QLatin1StringView("lineWidth"));
    if (!font.isString() || !size.isDouble() || !letter.isDouble() || !paragraph.isDouble() || !width.isDouble())
        return std::nullopt;
    return TarvelEditorTypographySnapshot{font.toString(), size.toDouble(), letter.toDouble(), paragraph.toDouble(),
                                          width.toDouble()};
}

} // namespace cindral
