#include "Design/TarvelEditorAccent.h"

namespace cindral {

namespace {

struct AccentRow {
    const char* raw;
    const char* title;
    const char* standard;
};

// The standard system colours of the light appearance.
constexpr AccentRow kRows[] = {
    {"blue", "Blue", "#007AFF"},     {"indigo", "Indigo", "#5856D6"}, {"cyan", "Cyan", "#32ADE6"},
    {"teal", "Teal", "#30B0C7"},     {"mint", "Mint", "#00C7BE"},     {"green", "Green", "#34C759"},
    {"amber", "Amber", "#FFCC00"},   {"orange", "Orange", "#FF9500"}, {"red", "Red", "#FF3B30"},
    {"pink", "Pink", "#FF2D55"},     {"purple", "Purple", "#AF52DE"}, {"graphite", "Graphite", "#8E8E93"},
};

} // namespace

QString rawValue(TarvelEditorAccent accent) { return QString::fromLatin1(kRows[int(accent)].raw); }
QString title(TarvelEditorAccent accent) { return QString::fromLatin1(kRows[int(accent)].title); }

template <>
QList<TarvelEditorAccent> allCases<TarvelEditorAccent>()
{
    QList<TarvelEditorAccent> cases;
    for (int i = 0; i < int(std::size(kRows)); ++i)
        cases.append(TarvelEditorAccent(i));
    return cases;
}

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
