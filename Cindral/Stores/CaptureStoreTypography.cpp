// Editor typography presets: dyslexia-friendly, restore and defaults.
#include "Stores/CaptureStore.h"

#include "Stores/StoreDefaults.h"
#include "Stores/StorePreferenceChoices.h"
#include "Stores/StorePreferenceKeys.h"

#include <algorithm>

namespace Keys = StorePreferenceKeys;

void CaptureStore::setEditorTypographySnapshot(const std::optional<QJsonObject>& snapshot)
{
    assign(m_appearance.editorTypographySnapshot, snapshot, &CaptureStore::appearanceChanged);
    if (snapshot)
        StoreDefaults::writeJson(*m_defaults, Keys::editorTypographySnapshotKey, QJsonDocument(*snapshot));
    else
        m_defaults->remove(Keys::editorTypographySnapshotKey);
}

void CaptureStore::applyDyslexiaFriendlyTypography()
{
    const AppearanceState::EditorTypeSettings& type = m_appearance.editorTypeSettings;
    setEditorTypographySnapshot(QJsonObject{{QStringLiteral("fontRawValue"), m_appearance.editorFont},
                                            {QStringLiteral("fontSize"), m_appearance.editorFontSize},
                                            {QStringLiteral("letterSpacing"), type.letterSpacing},
                                            {QStringLiteral("paragraphSpacing"), type.paragraphSpacing},
                                            {QStringLiteral("lineWidth"), type.lineWidth}});
    setEditorFont(QStringLiteral("atkinson"));
    setEditorFontSize(std::max(17.0, m_appearance.editorFontSize));
    setEditorTypeSettings({0.3, 6, 680});
}

void CaptureStore::restorePreviousTypography()
{
    if (!m_appearance.editorTypographySnapshot)
        return;
    const QJsonObject snapshot = *m_appearance.editorTypographySnapshot;
    const QString font = snapshot.value(QStringLiteral("fontRawValue")).toString();
    setEditorFont(StorePreferenceChoices::editorFonts().contains(font) ? font : QStringLiteral("system"));
    setEditorFontSize(snapshot.value(QStringLiteral("fontSize")).toDouble());
    setEditorTypeSettings({snapshot.value(QStringLiteral("letterSpacing")).toDouble(),
                           snapshot.value(QStringLiteral("paragraphSpacing")).toDouble(),
                           snapshot.value(QStringLiteral("lineWidth")).toDouble()});
    setEditorTypographySnapshot(std::nullopt);
}

void CaptureStore::resetTypographyToDefaults()
{
    setEditorFont(QStringLiteral("system"));
    setEditorFontSize(15);
    setEditorTypeSettings({0, 0, 760});
    setEditorTypographySnapshot(std::nullopt);
}

bool CaptureStore::hasCustomTypography() const
{
    return m_appearance.editorFont != QLatin1StringView("system") || m_appearance.editorFontSize != 15
        || !(m_appearance.editorTypeSettings == AppearanceState::EditorTypeSettings{0, 0, 760});
}
