#include "Design/TarvelInkSet.h"

#include "Design/InkSet.h"
#include "Design/TarvelEditorPaperStyle.h"

#include <QMutex>

#include <cstdlib>
#include <tuple>

namespace cindral {

namespace {

using ResolvedInkKey = std::tuple<int, bool, bool>;

QMutex& resolvedInkLock()
{
    static QMutex mutex;
    return mutex;
}

std::map<ResolvedInkKey, InkSet>& resolvedInkMemo()
{
    static std::map<ResolvedInkKey, InkSet> table;
    return table;
}

} // namespace

std::optional<TarvelInkSet> TarvelInkSet::fromRawValue(const QString& rawValue)
{
    for (TarvelInkSet ink : allCases()) {
        if (ink.rawValue() == rawValue)
            return ink;
    }
    return std::nullopt;
}

QString TarvelInkSet::rawValue() const
{
    switch (m_value) {
    case system: return QStringLiteral("system");
    case clay: return QStringLiteral("clay");
    case indigo: return QStringLiteral("indigo");
    case moss: return QStringLiteral("moss");
    case graphite: return QStringLiteral("graphite");
    case rose: return QStringLiteral("rose");
    case marigold: return QStringLiteral("marigold");
    }
    return {};
}

QList<TarvelInkSet> TarvelInkSet::allCases()
{
    return {system, clay, indigo, moss, graphite, rose, marigold};
}

QString TarvelInkSet::displayName() const
{
    const QString raw = rawValue();
    return raw.left(1).toUpper() + raw.mid(1);
}

const std::map<TarvelInkSet::Value, TarvelInkIdentity::Pair>& TarvelInkSet::identityPairs()
{
    static const std::map<Value, TarvelInkIdentity::Pair> table = [] {
        std::map<Value, TarvelInkIdentity::Pair> pairs;
        for (TarvelInkSet selection : allCases()) {
            const auto identity = TarvelInkIdentity::fromRawValue(selection.rawValue());
            if (!identity)
                continue;
            const auto& palettes = TarvelInkIdentity::palettes();
            const auto it = palettes.find(identity->value());
            if (it == palettes.end())
                std::abort(); // every identity has a palette pair
            pairs.emplace(selection.value(), it->second);
        }
        return pairs;
    }();
    return table;
}

InkSet TarvelInkSet::makeInkSet(bool isDark, bool increaseContrast) const
{
    InkSet set;
    set.id = *this;
    set.name = displayName();
    set.roles = TarvelThemeColors::base(*this, isDark, increaseContrast);
    const auto& pairs = identityPairs();
    const auto it = pairs.find(m_value);
    set.palette = it != pairs.end() ? (isDark ? it->second.dark : it->second.light)
                                    : InkSet::paletteFromRoles(set.roles);
    set.isPageTheme = false;
    return set;
}

InkSet TarvelInkSet::buildInkSet(bool isDark, bool increaseContrast) const
{
    return makeInkSet(isDark, increaseContrast);
}

InkSet TarvelInkSet::resolvedInkSet(bool isDark, bool increaseContrast) const
{
    if (m_value == system)
        return makeInkSet(isDark, increaseContrast);
    const ResolvedInkKey key{int(m_value), isDark, increaseContrast};
    {
        QMutexLocker lock(&resolvedInkLock());
        const auto it = resolvedInkMemo().find(key);
        if (it != resolvedInkMemo().end())
            return it->second;
    }
    InkSet built = makeInkSet(isDark, increaseContrast);
    QMutexLocker lock(&resolvedInkLock());
    resolvedInkMemo()[key] = built;
    return built;
}

InkSet TarvelInkSet::pageInkSet(TarvelEditorPaperStyle paper, bool isDark, bool increaseContrast) const
{
    InkSet set = resolvedInkSet(paper.effectiveDark(isDark), increaseContrast);
    if (paper.usesThemeSurfaces())
        return set;
    // The style's colours are taken for the dark flag as passed in.
    const TarvelThemeColor paperColor = paper.paperColor(isDark);
    const TarvelThemeColor ink = paper.textColor(isDark);
    const TarvelThemeColor surface = paper.surfaceColor(isDark);
    const TarvelThemeColor text = contrastAdjustedAccent(ink, paperColor, 4.5, false);
    set.roles.paper = paperColor;
    set.roles.text = text;
    set.roles.label = text;
    set.roles.secondary = text;
    set.roles.tertiary = text;
    set.roles.surface = surface;
    set.roles.elevated = surface;
    set.roles.accent = contrastAdjustedAccent(set.roles.accent, paperColor, 3.0, false);
    set.isPageTheme = false;
    return set;
}

int TarvelInkSet::resolvedInkMemoCount()
{
    QMutexLocker lock(&resolvedInkLock());
    return int(resolvedInkMemo().size());
}

} // namespace cindral
