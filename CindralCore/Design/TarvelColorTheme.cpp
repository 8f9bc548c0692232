#include "Design/TarvelColorTheme.h"

namespace cindral {

namespace {

constexpr const char* kNames[] = {"blue", "sky", "graphite", "slate", "violet", "lavender", "indigo", "cyan",
                                  "teal", "mint", "emerald", "sage", "lime", "amber", "gold", "orange",
                                  "coral", "rose", "crimson", "magenta", "plum", "cocoa"};

} // namespace

QString rawValue(TarvelColorTheme theme)
{
    return QString::fromLatin1(kNames[int(theme)]);
}

template <>
QList<TarvelColorTheme> allCases<TarvelColorTheme>()
{
    QList<TarvelColorTheme> cases;
    for (int i = 0; i < int(std::size(kNames)); ++i)
        cases.append(TarvelColorTheme(i));
    return cases;
}

} // namespace cindral
