#include "Design/TarvelEditorPresentationSettings.h"

#include <QSettings>

namespace cindral {

namespace {

template <typename E, size_t N>
QList<E> casesOf(const char* const (&)[N])
{
    QList<E> cases;
    for (size_t i = 0; i < N; ++i)
        cases.append(E(i));
    return cases;
}

constexpr const char* kHeadingScale[] = {"compact", "standard", "generous"};
constexpr const char* kTableDensity[] = {"compact", "comfortable", "spacious"};
constexpr const char* kCalloutIntensity[] = {"subtle", "standard", "vivid"};
constexpr const char* kMediaChrome[] = {"minimal", "standard"};
constexpr const char* kLinkTreatment[] = {"standard", "emphasized"};
constexpr const char* kCompletedTask[] = {"standard", "faded", "hidden"};
constexpr const char* kToolbar[] = {"hidden", "shown", "collapsesWhileTyping"};

template <typename E>
E stored(const QSettings& settings, const char* key, E fallback)
{
    return fromRawValue<E>(settings.value(QLatin1StringView(key)).toString(), fallback);
}

} // namespace

QString rawValue(TarvelHeadingScale v) { return QString::fromLatin1(kHeadingScale[int(v)]); }
QString rawValue(TarvelTableDensity v) { return QString::fromLatin1(kTableDensity[int(v)]); }
QString rawValue(TarvelCalloutIntensity v) { return QString::fromLatin1(kCalloutIntensity[int(v)]); }
QString rawValue(TarvelMediaChrome v) { return QString::fromLatin1(kMediaChrome[int(v)]); }
QString rawValue(TarvelLinkTreatment v) { return QString::fromLatin1(kLinkTreatment[int(v)]); }
QString rawValue(TarvelCompletedTaskTreatment v) { return QString::fromLatin1(kCompletedTask[int(v)]); }
QString rawValue(TarvelFormatToolbarPreference v) { return QString::fromLatin1(kToolbar[int(v)]); }

template <> QList<TarvelHeadingScale> allCases<TarvelHeadingScale>() { return casesOf<TarvelHeadingScale>(kHeadingScale); }
template <> QList<TarvelTableDensity> allCases<TarvelTableDensity>() { return casesOf<TarvelTableDensity>(kTableDensity); }
template <> QList<TarvelCalloutIntensity> allCases<TarvelCalloutIntensity>() { return casesOf<TarvelCalloutIntensity>(kCalloutIntensity); }
template <> QList<TarvelMediaChrome> allCases<TarvelMediaChrome>() { return casesOf<TarvelMediaChrome>(kMediaChrome); }
template <> QList<TarvelLinkTreatment> allCases<TarvelLinkTreatment>() { return casesOf<TarvelLinkTreatment>(kLinkTreatment); }
template <> QList<TarvelCompletedTaskTreatment> allCases<TarvelCompletedTaskTreatment>() { return casesOf<TarvelCompletedTaskTreatment>(kCompletedTask); }
template <> QList<TarvelFormatToolbarPreference> allCases<TarvelFormatToolbarPreference>() { return casesOf<TarvelFormatToolbarPreference>(kToolbar); }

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
