#include "Theme/TarvelInkSetEnvironmentModifier.h"

#include "Design/TarvelInkSetEnvironment.h"
#include "Theme/TarvelDesktopAppearance.h"
#include "Theme/TarvelEffectiveAppearance.h"
#include "Theme/TarvelInkSetEnvironmentKey.h"
#include "Theme/TarvelWindowAppearancePolicy.h"

using namespace cindral;

TarvelInkSetEnvironmentModifier::TarvelInkSetEnvironmentModifier(QWidget* target, TarvelInkSet selection,
                                                                 TarvelAppearance appearance,
                                                                 std::optional<bool> resolvedIsDarkOverride,
                                                                 TarvelEditorPaperStyle paper)
    : QObject(target), m_target(target), m_selection(selection), m_appearance(appearance),
      m_override(resolvedIsDarkOverride), m_paper(paper)
{
    TarvelEffectiveAppearance& effective = TarvelEffectiveAppearance::shared();
    connect(&effective, &TarvelEffectiveAppearance::revisionChanged, this, &TarvelInkSetEnvironmentModifier::apply);
    connect(&effective, &TarvelEffectiveAppearance::isDarkChanged, this, &TarvelInkSetEnvironmentModifier::apply);
    apply();
}

void TarvelInkSetEnvironmentModifier::setSelection(TarvelInkSet selection)
{
    m_selection = selection;
    apply();
}

void TarvelInkSetEnvironmentModifier::setAppearance(TarvelAppearance appearance)
{
    m_appearance = appearance;
    apply();
}

void TarvelInkSetEnvironmentModifier::setResolvedIsDarkOverride(std::optional<bool> isDark)
{
    m_override = isDark;
    apply();
}

void TarvelInkSetEnvironmentModifier::setPaper(TarvelEditorPaperStyle paper)
{
    m_paper = paper;
    apply();
}

void TarvelInkSetEnvironmentModifier::apply()
{
    const TarvelResolvedInkEnvironment resolved = TarvelInkSetEnvironment::resolve(
        m_selection, m_appearance, m_override, m_paper, TarvelEffectiveAppearance::shared().isDark(),
        TarvelDesktopAppearance::shared().increaseContrast());
    if (m_applied && resolved.inkSet == m_inkSet && resolved.isDark == m_isDark)
        return;
    m_applied = true;
    m_inkSet = resolved.inkSet;
    m_isDark = resolved.isDark;
    if (m_target) {
        TarvelInkSetEnvironmentKey::setInkSet(m_target, m_inkSet);
        QPalette palette = TarvelWindowAppearancePolicy::palette(m_isDark);
        const TarvelThemeColor& accent = m_inkSet.roles.accent;
        const QColor tint = QColor::fromRgbF(float(accent.red), float(accent.green), float(accent.blue),
                                             float(accent.alpha));
        palette.setColor(QPalette::Highlight, tint);
        m_target->setPalette(palette);
    }
    emit inkSetChanged(m_inkSet);
}

TarvelInkSetEnvironmentModifier* tarvelInkSetEnvironment(QWidget* widget, TarvelInkSet selection,
                                                         TarvelAppearance appearance,
                                                         std::optional<bool> resolvedIsDarkOverride,
                                                         TarvelEditorPaperStyle paper)
{
    return new TarvelInkSetEnvironmentModifier(widget, selection, appearance, resolvedIsDarkOverride, paper);
}
