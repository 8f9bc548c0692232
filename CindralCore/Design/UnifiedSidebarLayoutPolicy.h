#pragma once

#include <optional>

namespace cindral::UnifiedSidebarLayoutPolicy {

inline constexpr double sidebarMinimumWidth = 200;
inline constexpr double sidebarIdealWidth = 220;
inline constexpr double sidebarMaximumWidth = 280;
inline constexpr double listMinimumWidth = 220;
inline constexpr double listIdealWidth = 260;
inline constexpr double listMaximumWidth = 360;
inline constexpr double singleEditorMinimumWidth = 360;
inline constexpr double threeColumnFloor = sidebarMinimumWidth + listMinimumWidth + singleEditorMinimumWidth;

enum class Context { library, workspace, focus, editorOnly };

struct Input {
    double availableWidth = 0;
    double inspectorWidth = 0;  // ignored when negative
    bool sidebarRequested = false;
    bool listRequested = false;
    std::optional<double> sidebarWidth; // none: the ideal width
    std::optional<double> listWidth;    // none: the ideal width
    Context context = Context::library;
    double editorMinimumWidth = 0; // a negative value counts as 0
    double dividerAllowance = 0;   // ignored when negative

    bool operator==(const Input&) const = default;
};

struct Layout {
    double contentWidth = 0;
    std::optional<double> sidebarWidth; // none when hidden
    std::optional<double> listWidth;    // none when hidden
    double editorWidth = 0;

    bool showsSidebar() const { return sidebarWidth.has_value(); }
    bool showsList() const { return listWidth.has_value(); }
    bool isThreeColumn() const { return showsSidebar() && showsList(); }
    bool operator==(const Layout&) const = default;
};

// Which of the sidebar and the note list fit beside the editor, and how wide
// each column is. Pure.
Layout layout(const Input& input);

} // namespace cindral::UnifiedSidebarLayoutPolicy
