#pragma once

#include "Design/TarvelRawValue.h"

#include <QJsonObject>

#include <cstdint>

class QSettings;

namespace cindral {

// How the editor page presents a note; compared as a whole.
struct TarvelEditorPresentationSettings {
    enum class HeadingScale : uint8_t { compact, standard, generous };
    enum class TableDensity : uint8_t { compact, comfortable, spacious };
    enum class CalloutIntensity : uint8_t { subtle, standard, vivid };
    enum class MediaChrome : uint8_t { minimal, standard };
    enum class LinkTreatment : uint8_t { standard, emphasized };
    enum class CompletedTaskTreatment : uint8_t { standard, faded, hidden };

    bool codeWrapping = true;
    HeadingScale headingScale = HeadingScale::standard;
    TableDensity tableDensity = TableDensity::comfortable;
    bool tableStriping = false;
    CalloutIntensity calloutIntensity = CalloutIntensity::standard;
    MediaChrome mediaChrome = MediaChrome::minimal;
    LinkTreatment linkTreatment = LinkTreatment::standard;
    CompletedTaskTreatment completedTaskTreatment = CompletedTaskTreatment::faded;

    bool operator==(const TarvelEditorPresentationSettings&) const = default;

    static const TarvelEditorPresentationSettings& standard();

    // User-defaults keys, one per field.
    static constexpr const char* codeWrappingKey = "tarvel.editor.codeWrapping";
    static constexpr const char* headingScaleKey = "tarvel.editor.headingScale";
    static constexpr const char* tableDensityKey = "tarvel.editor.tableDensity";
    static constexpr const char* tableStripingKey = "tarvel.editor.tableStriping";
    static constexpr const char* calloutIntensityKey = "tarvel.editor.calloutIntensity";
    static constexpr const char* mediaChromeKey = "tarvel.editor.mediaChrome";
    static constexpr const char* linkTreatmentKey = "tarvel.editor.linkTreatment";
    static constexpr const char* completedTaskTreatmentKey = "tarvel.editor.completedTaskTreatment";

    // The stored choices; a text that is no raw value reads as the default.
    static TarvelEditorPresentationSettings fromSettings(const QSettings& settings);
    void writeTo(QSettings& settings) const;
    // The object the editor page receives: the eight field names as keys.
    QJsonObject toPageJson() const;
};

using TarvelHeadingScale = TarvelEditorPresentationSettings::HeadingScale;
using TarvelTableDensity = TarvelEditorPresentationSettings::TableDensity;
using TarvelCalloutIntensity = TarvelEditorPresentationSettings::CalloutIntensity;
using TarvelMediaChrome = TarvelEditorPresentationSettings::MediaChrome;
using TarvelLinkTreatment = TarvelEditorPresentationSettings::LinkTreatment;
using TarvelCompletedTaskTreatment = TarvelEditorPresentationSettings::CompletedTaskTreatment;

QString rawValue(TarvelHeadingScale value);
QString rawValue(TarvelTableDensity value);
QString rawValue(TarvelCalloutIntensity value);
QString rawValue(TarvelMediaChrome value);
QString rawValue(TarvelLinkTreatment value);
QString rawValue(TarvelCompletedTaskTreatment value);
template <> QList<TarvelHeadingScale> allCases<TarvelHeadingScale>();
template <> QList<TarvelTableDensity> allCases<TarvelTableDensity>();
template <> QList<TarvelCalloutIntensity> allCases<TarvelCalloutIntensity>();
template <> QList<TarvelMediaChrome> allCases<TarvelMediaChrome>();
template <> QList<TarvelLinkTreatment> allCases<TarvelLinkTreatment>();
template <> QList<TarvelCompletedTaskTreatment> allCases<TarvelCompletedTaskTreatment>();

// How the editor's format toolbar behaves.
enum class TarvelFormatToolbarPreference : uint8_t { hidden, shown, collapsesWhileTyping };

QString rawValue(TarvelFormatToolbarPreference value);
QString title(TarvelFormatToolbarPreference value);
template <> QList<TarvelFormatToolbarPreference> allCases<TarvelFormatToolbarPreference>();
// The preference the store's two flags stand for.
TarvelFormatToolbarPreference formatToolbarPreference(bool showByDefault, bool autoCollapse);

} // namespace cindral
