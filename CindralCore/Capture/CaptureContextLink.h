#pragma once

#include <QString>

namespace cindral {

// A link from a capture to the project, person or topic it belongs to.
struct CaptureContextLink {
    enum class Kind { project, person, topic };

    Kind kind = Kind::topic;
    // As the user or the suggestion engine gave it; a topic may carry "#".
    QString value;

    // "project", "person" or "topic".
    static QString rawValue(Kind kind);
    // The kind's raw value, ":" and the value lower-cased.
    QString id() const;
    bool operator==(const CaptureContextLink&) const = default;
};

} // namespace cindral
