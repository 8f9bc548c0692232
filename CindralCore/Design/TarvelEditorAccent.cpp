#include "Design/TarvelEditorAccent.h"

namespace cindral {

namespace {

struct AccentRow {
    const char* title;
    const char* standard;
};

// The standard system colours of the light appearance.
constexpr AccentRow kRows[] = {
    {"Blue", "#007AFF"},  {"Indigo", "#5856D6"}, {"Cyan", "#32ADE6"},   {"Teal", "#30B0C7"},
    {"Mint", "#00C7BE"},  {"Green", "#34C759"},  {"Amber", "#FFCC00"},  {"Orange", "#FF9500"},
    {"Red", "#FF3B30"},   {"Pink", "#FF2D55"},   {"Purple", "#AF52DE"}, {"Graphite", "#8E8E93"},
};
static_assert(std::size(kRows) == RawValues<TarvelEditorAccent>::table.size());

} // namespace

QString title(TarvelEditorAccent accent) { return QString::fromLatin1(kRows[int(accent)].title); }

TarvelThemeColor standardColor(TarvelEditorAccent accent)
{
    return TarvelThemeColor::fromHex(QString::fromLatin1(kRows[int(accent)].standard));
}

TarvelThemeColor nativeColor(TarvelEditorAccent accent)
{
    if (accent == TarvelEditorAccent::amber)
        return {1.0, 0.701, 0.251, 1};
    return standardColor(accent);
}

} // namespace cindral
