#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// A capture recipe the user made.
struct CustomCaptureRecipe {
    QString id;
    QString title;
    QString shortDescription;
    QString systemImage;
    QStringList tagNames;
    bool isEnabled = true;

    // "custom." and the id: how the recipe is selected.
    QString itemID() const { return QStringLiteral("custom.") + id; }

    QJsonObject toJson() const;
    static std::optional<CustomCaptureRecipe> fromJson(const QJsonObject& object);
    bool operator==(const CustomCaptureRecipe&) const = default;
};
