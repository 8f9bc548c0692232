#include "Design/TarvelEditorPresentationSettings.h"

#include <QSettings>

namespace cindral {

namespace {

template <typename E>
E stored(const QSettings& settings, const char* key, E fallback)
{
    return fromRawValue<E>(settings.value(QLatin1StringView(key)).toString(), fallback);
}

} // namespace

QString title(TarvelFormatToolbarPreference value)
{
    switch (value) {
    case TarvelFormatToolbarPreference::hidden: return QStringLiteral("Hidden");
    case TarvelFormatToolbarPreference::shown: return QStringLiteral("Shown");
    case TarvelFormatToolbarPreference::collapsesWhileTyping: return QStringLiteral("Shown, collapses while typing");
    }
    return {};
}

TarvelFormatToolbarPreference formatToolbarPreference(bool showByDefault, bool autoCollapse)
{
    if (!showByDefault)
        return TarvelFormatToolbarPreference::hidden;
    return autoCollapse ? TarvelFormatToolbarPreference::collapsesWhileTyping : TarvelFormatToolbarPreference::shown;
}

const TarvelEditorPresentationSettings& TarvelEditorPresentationSettings::standard()
{
    static const TarvelEditorPresentationSettings value{};
    return value;
}

TarvelEditorPresentationSettings TarvelEditorPresentationSettings::fromSettings(const QSettings& settings)
{
    const TarvelEditorPresentationSettings& d = standard();
    TarvelEditorPresentationSettings s;
    s.codeWrapping = settings.value(QLatin1StringView(codeWrappingKey), d.codeWrapping).toBool();
    s.headingScale = stored(settings, headingScaleKey, d.headingScale);
    s.tableDensity = stored(settings, tableDensityKey, d.tableDensity);
    s.tableStriping = settings.value(QLatin1StringView(tableStripingKey), d.tableStriping).toBool();
    s.calloutIntensity = stored(settings, calloutIntensityKey, d.calloutIntensity);
    s.mediaChrome = stored(settings, mediaChromeKey, d.mediaChrome);
    s.linkTreatment = stored(settings, linkTreatmentKey, d.linkTreatment);
    s.completedTaskTreatment = stored(settings, completedTaskTreatmentKey, d.completedTaskTreatment);
    return s;
}

void TarvelEditorPresentationSettings::writeTo(QSettings& settings) const
{
    settings.setValue(QLatin1StringView(codeWrappingKey), codeWrapping);
    settings.setValue(QLatin1StringView(headingScaleKey), rawValue(headingScale));
    settings.setValue(QLatin1StringView(tableDensityKey), rawValue(tableDensity));
    settings.setValue(QLatin1StringView(tableStripingKey), tableStriping);
    settings.setValue(QLatin1StringView(calloutIntensityKey), rawValue(calloutIntensity));
    settings.setValue(QLatin1StringView(mediaChromeKey), rawValue(mediaChrome));
    settings.setValue(QLatin1StringView(linkTreatmentKey), rawValue(linkTreatment));
    settings.setValue(QLatin1StringView(completedTaskTreatmentKey), rawValue(completedTaskTreatment));
}

QJsonObject TarvelEditorPresentationSettings::toPageJson() const
{
    return QJsonObject{
        {QStringLiteral("codeWrapping"), codeWrapping},
        {QStringLiteral("headingScale"), rawValue(headingScale)},
        {QStringLiteral("tableDensity"), rawValue(tableDensity)},
        {QStringLiteral("tableStriping"), tableStriping},
        {QStringLiteral("calloutIntensity"), rawValue(calloutIntensity)},
        {QStringLiteral("mediaChrome"), rawValue(mediaChrome)},
        {QStringLiteral("linkTreatment"), rawValue(linkTreatment)},
        {QStringLiteral("completedTaskTreatment"), rawValue(completedTaskTreatment)},
    };
}

} // namespace cindral
