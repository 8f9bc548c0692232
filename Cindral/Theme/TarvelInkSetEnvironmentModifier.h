#pragma once

#include "Design/InkSet.h"
#include "Design/TarvelAppearance.h"
#include "Design/TarvelEditorPaperStyle.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <optional>

// Resolves the ink set for a widget subtree (selection, appearance, an
// optional decided dark flag, paper) and hands it down: the ink set, a light
// or dark palette and the accent as highlight. Re-resolves whenever the
// effective appearance refreshes or an input changes. Apply it to a content
// widget, not to a window: window palettes belong to the appearance policy.
class TarvelInkSetEnvironmentModifier : public QObject {
    Q_OBJECT
public:
    explicit TarvelInkSetEnvironmentModifier(QWidget* target, cindral::TarvelInkSet selection = {},
                                             cindral::TarvelAppearance appearance = cindral::TarvelAppearance::system,
                                             std::optional<bool> resolvedIsDarkOverride = std::nullopt,
                                             cindral::TarvelEditorPaperStyle paper = {});

    void setSelection(cindral::TarvelInkSet selection);
    void setAppearance(cindral::TarvelAppearance appearance);
    void setResolvedIsDarkOverride(std::optional<bool> isDark);
    void setPaper(cindral::TarvelEditorPaperStyle paper);

    const cindral::InkSet& inkSet() const { return m_inkSet; }
    bool isDark() const { return m_isDark; }

public slots:
    void apply();

signals:
    void inkSetChanged(const cindral::InkSet& inkSet);

private:
    QPointer<QWidget> m_target;
    cindral::TarvelInkSet m_selection;
    cindral::TarvelAppearance m_appearance;
    std::optional<bool> m_override;
    cindral::TarvelEditorPaperStyle m_paper;
    cindral::InkSet m_inkSet;
    bool m_isDark = false;
    bool m_applied = false;
};

// Applies the modifier to a widget (the view extension of the same name).
TarvelInkSetEnvironmentModifier* tarvelInkSetEnvironment(QWidget* widget, cindral::TarvelInkSet selection,
                                                         cindral::TarvelAppearance appearance,
                                                         std::optional<bool> resolvedIsDarkOverride,
                                                         cindral::TarvelEditorPaperStyle paper);
