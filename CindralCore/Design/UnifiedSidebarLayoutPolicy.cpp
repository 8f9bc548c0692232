#include "Design/UnifiedSidebarLayoutPolicy.h"

#include <algorithm>

namespace cindral::UnifiedSidebarLayoutPolicy {

namespace {

// The sidebar alone: it fits when the editor keeps its minimum beside it.
Layout sidebarOnly(double content, double editorMinimum, double preferredSidebar)
{
    if (content >= sidebarMinimumWidth + editorMinimum) {
        const double sidebar = std::min(content - editorMinimum, preferredSidebar);
        return {content, sidebar, std::nullopt, content - sidebar};
    }
    return {content, std::nullopt, std::nullopt, content};
}

Layout listOnly(double content, double editorMinimum, double preferredList)
{
    if (content >= listMinimumWidth + editorMinimum) {
        const double list = std::min(content - editorMinimum, preferredList);
        return {content, std::nullopt, list, content - list};
    }
    return {content, std::nullopt, std::nullopt, content};
}

} // namespace

Layout layout(const Input& input)
{
    double content = input.availableWidth;
    if (input.inspectorWidth >= 0)
        content -= input.inspectorWidth;
    if (input.dividerAllowance >= 0)
        content -= input.dividerAllowance;
    content = std::max(content, 0.0);

    const double preferredSidebar =
        std::clamp(input.sidebarWidth.value_or(sidebarIdealWidth), sidebarMinimumWidth, sidebarMaximumWidth);
    const double preferredList = std::clamp(input.listWidth.value_or(listIdealWidth), listMinimumWidth, listMaximumWidth);
    const double editorMinimum = std::max(input.editorMinimumWidth, 0.0);

    switch (input.context) {
    case Context::focus:
    case Context::editorOnly:
        break;
    case Context::workspace:
        if (input.sidebarRequested)
            return sidebarOnly(content, editorMinimum, preferredSidebar);
        break;
    case Context::library:
        if (input.sidebarRequested && input.listRequested) {
            if (content >= sidebarMinimumWidth + listMinimumWidth + editorMinimum) {
                const double sidebar = std::min(content - listMinimumWidth - editorMinimum, preferredSidebar);
                const double list = std::min(content - sidebar - editorMinimum, preferredList);
                return {content, sidebar, list, content - sidebar - list};
            }
            // The sidebar is never shown alone when both were asked for.
            return listOnly(content, editorMinimum, preferredList);
        }
        if (input.sidebarRequested)
            return sidebarOnly(content, editorMinimum, preferredSidebar);
        if (input.listRequested)
            return listOnly(content, editorMinimum, preferredList);
        break;
    }
    return {content, std::nullopt, std::nullopt, content};
}

} // namespace cindral::UnifiedSidebarLayoutPolicy
