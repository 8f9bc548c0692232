#include "Models/CustomCaptureRecipe.h"

#include <QJsonArray>

QJsonObject CustomCaptureRecipe::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("title"), title},
                       {QStringLiteral("shortDescription"), shortDescription},
                       {QStringLiteral("systemImage"), systemImage},
                       {QStringLiteral("tagNames"), QJsonArray::fromStringList(tagNames)},
                       {QStringLiteral("isEnabled"), isEnabled}};
}

std::optional<CustomCaptureRecipe> CustomCaptureRecipe::fromJson(const QJsonObject& object)
{
    CustomCaptureRecipe recipe;
    const auto text = [&](const char* key, QString& out) {
        const QJsonValue value = object.value(QLatin1StringView(key));
        if (!value.isString())
            return false;
        out = value.toString();
        return true;
    };
    if (!text("id", recipe.id) || !text("title", recipe.title) || !text("shortDescription", recipe.shortDescription)
        || !text("systemImage", recipe.systemImage))
        return std::nullopt;
    const QJsonValue tags = object.value(QStringLiteral("tagNames"));
    const QJsonValue enabled = object.value(QStringLiteral("isEnabled"));
    if (!tags.isArray() || !enabled.isBool())
        return std::nullopt;
    for (const QJsonValue& tag : tags.toArray()) {
        if (!tag.isString())
            return std::nullopt;
        recipe.tagNames.append(tag.toString());
    }
    recipe.isEnabled = enabled.toBool();
    return recipe;
}
