#pragma once

#include <QString>

#include <optional>

namespace cindral {

// The surfaces whose content depends on an index build.
enum class IndexingSurface { sidebar, exploreHub, vaultIndexTools, integrity, rovovezuv, search };

namespace IndexingSurfaces {
QString toString(IndexingSurface surface); // the case name
std::optional<IndexingSurface> fromString(const QString& raw);
} // namespace IndexingSurfaces

// What a surface shows: a building state with an optional percent, or ready.
struct IndexingSurfaceState {
    bool building = false;
    std::optional<int> percent; // only while building

    static IndexingSurfaceState ready() { return {}; }
    static IndexingSurfaceState buildingWith(std::optional<int> percent) { return {true, percent}; }
    bool isBuilding() const { return building; }
    bool operator==(const IndexingSurfaceState&) const = default;
};

} // namespace cindral
