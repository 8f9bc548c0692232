#include "VaultIndex/IndexingSurface.h"

namespace cindral::IndexingSurfaces {

namespace {
constexpr IndexingSurface kAll[] = {IndexingSurface::sidebar, IndexingSurface::exploreHub,
                                    IndexingSurface::vaultIndexTools, IndexingSurface::integrity,
                                    IndexingSurface::rovovezuv, IndexingSurface::search};
}

QString toString(IndexingSurface surface)
{
    switch (surface) {
    case IndexingSurface::sidebar: return QStringLiteral("sidebar");
    case IndexingSurface::exploreHub: return QStringLiteral("exploreHub");
    case IndexingSurface::vaultIndexTools: return QStringLiteral("vaultIndexTools");
    case IndexingSurface::integrity: return QStringLiteral("integrity");
    case IndexingSurface::rovovezuv: return QStringLiteral("rovovezuv");
    case IndexingSurface::search: return QStringLiteral("search");
    }
    return QStringLiteral("sidebar");
}

std::optional<IndexingSurface> fromString(const QString& raw)
{
    for (IndexingSurface surface : kAll) {
        if (toString(surface) == raw)
            return surface;
    }
    return std::nullopt;
}

} // namespace cindral::IndexingSurfaces
