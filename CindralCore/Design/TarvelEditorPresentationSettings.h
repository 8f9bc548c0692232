#pragma once

#include "Foundation/RawValueEnum.h"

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

template <>
struct RawValues<TarvelHeadingScale> {
    static constexpr std::array<std::pair<TarvelHeadingScale, const char*>, 3> table{{
        {TarvelHeadingScale::compact, "compact"},
        {TarvelHeadingScale::standard, "standard"},
        {TarvelHeadingScale::generous, "generous"},
    }};
};

template <>
struct RawValues<TarvelTableDensity> {
    static constexpr std::array<std::pair<TarvelTableDensity, const char*>, 3> table{{
        {TarvelTableDensity::compact, "compact"},
        {TarvelTableDensity::comfortable, "comfortable"},
        {TarvelTableDensity::spacious, "spacious"},
    }};
};

template <>
struct RawValues<TarvelCalloutIntensity> {
    static constexpr std::array<std::pair<TarvelCalloutIntensity, const char*>, 3> table{{
        {TarvelCalloutIntensity::subtle, "subtle"},
        {TarvelCalloutIntensity::standard, "standard"},
        {TarvelCalloutIntensity::vivid, "vivid"},
    }};
};

template <>
struct RawValues<TarvelMediaChrome> {
    static constexpr std::array<std::pair<TarvelMediaChrome, const char*>, 2> table{{
        {TarvelMediaChrome::minimal, "minimal"},
        {TarvelMediaChrome::standard, "standard"},
    }};
};

template <>
struct RawValues<TarvelLinkTreatment> {
    static constexpr std::array<std::pair<TarvelLinkTreatment, const char*>, 2> table{{
        {TarvelLinkTreatment::standard, "standard"},
        {TarvelLinkTreatment::emphasized, "emphasized"},
    }};
};

template <>
struct RawValues<TarvelCompletedTaskTreatment> {
    static constexpr std::array<std::pair<TarvelCompletedTaskTreatment, const char*>, 3> table{{
        {TarvelCompletedTaskTreatment::standard, "standard"},
        {TarvelCompletedTaskTreatment::faded, "faded"},
        {TarvelCompletedTaskTreatment::hidden, "hidden"},
    }};
};

// How the editor's format toolbar behaves.
enum class TarvelFormatToolbarPreference : uint8_t { hidden, shown, collapsesWhileTyping };

template <>
struct RawValues<TarvelFormatToolbarPreference> {
    static constexpr std::array<std::pair<TarvelFormatToolbarPreference, const char*>, 3> table{{
        {TarvelFormatToolbarPreference::hidden, "hidden"},
        {TarvelFormatToolbarPreference::shown, "shown"},
        {TarvelFormatToolbarPreference::collapsesWhileTyping, "collapsesWhileTyping"},
    }};
};

QString title(TarvelFormatToolbarPreference value);
// The preference the store's two flags stand for.
TarvelFormatToolbarPreference formatToolbarPreference(bool showByDefault, bool autoCollapse);

} // namespace cindral
