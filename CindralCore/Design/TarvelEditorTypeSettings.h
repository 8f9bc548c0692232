#pragma once

#include <QJsonObject>

namespace cindral {

// Spacing and width of the editor text.
struct TarvelEditorTypeSettings {
    double letterSpacing = 0;
    double paragraphSpacing = 0;
    double lineWidth = 760;

    bool operator==(const TarvelEditorTypeSettings&) const = default;

    // What the editor page receives; lineCharacters is lineWidth / 10 (0 when
    // the width is not positive).
    QJsonObject toPageJson() const;
    double lineCharacters() const { return lineWidth > 0 ? lineWidth / 10 : 0; }

    // A line width stored before the newer presets: 900 reads as 760 and 980
    // as 900 (each within 0.001); any other width is kept.
    static double migratedLineWidth(double stored);
};

} // namespace cindral
