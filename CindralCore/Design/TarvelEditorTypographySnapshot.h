#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace cindral {

// The stored typography of the editor: font raw value, size and spacing.
struct TarvelEditorTypographySnapshot {
    QString fontRawValue;
    double fontSize = 0;
    double letterSpacing = 0;
    double paragraphSpacing = 0;
    double lineWidth = 0;

    bool operator==(const TarvelEditorTypographySnapshot&) const = default;

    QJsonObject toJson() const;
    // All five keys are required with their kinds; extra keys are ignored.
    static std::optional<TarvelEditorTypographySnapshot> fromJson(const QJsonObject& object);
};

} // namespace cindral
