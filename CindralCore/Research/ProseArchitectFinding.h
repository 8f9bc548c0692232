#pragma once

#include <QString>

#include <optional>

namespace cindral {

// One observation about the prose, with a concrete suggestion.
struct ProseArchitectFinding {
    QString id;
    QString title;
    QString detail;
    QString suggestion;
    // The note it is about; absent only for architectural fixes.
    std::optional<QString> sourceTitle;

    bool operator==(const ProseArchitectFinding&) const = default;
};

} // namespace cindral
