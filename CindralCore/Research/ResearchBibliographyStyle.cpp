#include "Research/ResearchBibliographyStyle.h"

namespace cindral {

namespace {

ResearchBibliographyStyle bundled(const char* rawValue, const char* title, ResearchBibliographyStyle::Kind kind)
{
    return {QString::fromLatin1(rawValue), QString::fromLatin1(title), kind,
            ResearchBibliographyStyle::Source::bundled};
}

} // namespace

ResearchBibliographyStyle ResearchBibliographyStyle::apa()
{
    return bundled("apa", "APA 7", Kind::authorDate);
}

QList<ResearchBibliographyStyle> ResearchBibliographyStyle::allCases()
{
    return {
        apa(),
        bundled("chicago", "Chicago Author-Date", Kind::authorDate),
        bundled("mla", "MLA 9", Kind::authorDate),
        bundled("ieee", "IEEE", Kind::numeric),
        bundled("vancouver", "Vancouver", Kind::numeric),
        bundled("nature", "Nature", Kind::numeric),
    };
}

QList<ResearchBibliographyStyle> ResearchBibliographyStyle::knownPresets()
{
    return {
        apa(),
        bundled("mla", "MLA 9", Kind::authorDate),
        bundled("chicago", "Chicago Author-Date", Kind::authorDate),
        bundled("ieee", "IEEE", Kind::numeric),
        bundled("nature", "Nature", Kind::numeric),
        bundled("vancouver", "Vancouver", Kind::numeric),
        bundled("ama", "AMA", Kind::numeric),
        bundled("acs", "ACS", Kind::numeric),
        bundled("harvard", "Harvard", Kind::authorDate),
    };
}

ResearchBibliographyStyle ResearchBibliographyStyle::fromStoredRawValue(const QString& rawValue)
{
    for (const ResearchBibliographyStyle& preset : knownPresets()) {
        if (preset.rawValue == rawValue)
            return preset;
    }
    return {rawValue, rawValue, Kind::authorDate, Source::imported};
}

} // namespace cindral
