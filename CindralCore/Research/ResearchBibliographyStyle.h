#pragma once

#include "Foundation/RawValueEnum.h"

#include <QList>
#include <QString>

namespace cindral {

// The citation style of bibliographies and exports: a built-in preset, or a
// CSL style the user imported. Equal when all four fields are equal.
struct ResearchBibliographyStyle {
    enum class Kind { authorDate, numeric, note };
    enum class Source { bundled, imported };

    QString rawValue; // also its identity
    QString title;
    Kind kind = Kind::authorDate;
    Source source = Source::bundled;

    QString id() const { return rawValue; }
    bool operator==(const ResearchBibliographyStyle&) const = default;

    // APA 7, the style a new store starts with.
    static ResearchBibliographyStyle apa();
    // The built-in styles offered for selection, in menu order.
    static QList<ResearchBibliographyStyle> allCases();
    // Every identifier still understood when a stored style is read back,
    // in lookup order (legacy presets included).
    static QList<ResearchBibliographyStyle> knownPresets();
    // The preset with this identifier; any other identifier is an imported
    // style named after it.
    static ResearchBibliographyStyle fromStoredRawValue(const QString& rawValue);
};

template <>
struct RawValues<ResearchBibliographyStyle::Kind> {
    static constexpr std::array<std::pair<ResearchBibliographyStyle::Kind, const char*>, 3> table{{
        {ResearchBibliographyStyle::Kind::authorDate, "authorDate"},
        {ResearchBibliographyStyle::Kind::numeric, "numeric"},
        {ResearchBibliographyStyle::Kind::note, "note"},
    }};
};

template <>
struct RawValues<ResearchBibliographyStyle::Source> {
    static constexpr std::array<std::pair<ResearchBibliographyStyle::Source, const char*>, 2> table{{
        {ResearchBibliographyStyle::Source::bundled, "bundled"},
        {ResearchBibliographyStyle::Source::imported, "imported"},
    }};
};

} // namespace cindral
