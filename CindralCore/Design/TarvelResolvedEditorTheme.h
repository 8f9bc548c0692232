#pragma once

#include "Design/TarvelEditorPaperStyle.h"
#include "Design/TarvelInkSet.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace cindral {

// The editor page's colours as CSS "rgba(" texts, sent to the page as JSON.
struct TarvelResolvedEditorTheme {
    bool isDark = false;
    QString paper;
    QString text;
    QString secondary;
    QString surface;
    QString line;
    QString boundary;
    QString link;
    QString accent;
    QString onAccent;
    QString selectionBackground;
    QString selectionText;
    QString inactiveSelectionBackground;
    QString inactiveSelectionText;
    bool active = true;
    bool pageTintedCode = false;

    bool operator==(const TarvelResolvedEditorTheme&) const = default;

    static TarvelResolvedEditorTheme resolved(TarvelInkSet selection, TarvelEditorPaperStyle page, bool dark,
                                              bool high);

    QJsonObject toJson() const;
    // All sixteen keys are required with their types; unknown keys are ignored.
    static std::optional<TarvelResolvedEditorTheme> fromJson(const QJsonObject& object);
    // Compact JSON text of all sixteen fields.
    QString jsonString() const;
};

} // namespace cindral
