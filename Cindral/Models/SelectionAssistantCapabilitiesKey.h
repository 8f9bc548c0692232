#pragma once

#include <QString>

#include <optional>

// What the editor page's selection assistant can offer; its description is
// rebuilt only when one of these changes.
struct SelectionAssistantCapabilitiesKey {
    bool onDevice = false;
    std::optional<QString> cloudName;
    bool understandUsable = false;
    bool generatedImage = false;
    bool operator==(const SelectionAssistantCapabilitiesKey&) const = default;
};
