#pragma once

#include "Foundation/RawValueEnum.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace cindral {

// What a statement is, where it stands and how it came to be known.
enum class VaultEvidenceKind { decision, openLoop, task, question, claim, conflict, change, theme };
enum class VaultEvidenceState { open, resolved, superseded, stale, conflicting, changed, dismissed };
enum class VaultEvidenceOrigin { explicitlyWritten, detectedLocally, modelSuggested, userConfirmed };
enum class VaultEvidenceRelationshipKind { supports, conflictsWith, duplicates, resolves, supersedes };

// The producer of a statement.
struct VaultEvidenceDetector {
    QString name;
    int version = 0;
    bool operator==(const VaultEvidenceDetector&) const = default;
};

// One passage of one note on which a statement rests.
struct VaultEvidenceAnchor {
    QString relativePath;
    QString excerpt;
    std::optional<QString> heading;
    std::optional<qint64> utf16Offset;
    QString contentSHA256;
    QDateTime noteTimestamp;
    bool operator==(const VaultEvidenceAnchor&) const = default;
};

// A directed link from the record that holds it to another record.
struct VaultEvidenceRelationship {
    VaultEvidenceRelationshipKind kind = VaultEvidenceRelationshipKind::supports;
    QString evidenceID;
    bool operator==(const VaultEvidenceRelationship&) const = default;
};

// A statement anchored in notes, as the evidence index keeps it.
struct VaultEvidenceRecord {
    static constexpr int currentSchemaVersion = 1;

    QString id;
    VaultEvidenceKind kind = VaultEvidenceKind::claim;
    QString statement;
    VaultEvidenceState state = VaultEvidenceState::open;
    VaultEvidenceOrigin origin = VaultEvidenceOrigin::detectedLocally;
    QList<VaultEvidenceAnchor> anchors;
    QList<VaultEvidenceRelationship> relationships;
    QDateTime firstSeen;
    QDateTime lastSeen;
    std::optional<QDateTime> resolvedAt;
    VaultEvidenceDetector detector;
    int schemaVersion = currentSchemaVersion;
    std::optional<QString> identityKey;

    bool operator==(const VaultEvidenceRecord&) const = default;
};

template <>
struct RawValues<VaultEvidenceKind> {
    static constexpr std::array<std::pair<VaultEvidenceKind, const char*>, 8> table{{
        {VaultEvidenceKind::decision, "decision"},
        {VaultEvidenceKind::openLoop, "openLoop"},
        {VaultEvidenceKind::task, "task"},
        {VaultEvidenceKind::question, "question"},
        {VaultEvidenceKind::claim, "claim"},
        {VaultEvidenceKind::conflict, "conflict"},
        {VaultEvidenceKind::change, "change"},
        {VaultEvidenceKind::theme, "theme"},
    }};
};

template <>
struct RawValues<VaultEvidenceState> {
    static constexpr std::array<std::pair<VaultEvidenceState, const char*>, 7> table{{
        {VaultEvidenceState::open, "open"},
        {VaultEvidenceState::resolved, "resolved"},
        {VaultEvidenceState::superseded, "superseded"},
        {VaultEvidenceState::stale, "stale"},
        {VaultEvidenceState::conflicting, "conflicting"},
        {VaultEvidenceState::changed, "changed"},
        {VaultEvidenceState::dismissed, "dismissed"},
    }};
};

template <>
struct RawValues<VaultEvidenceOrigin> {
    static constexpr std::array<std::pair<VaultEvidenceOrigin, const char*>, 4> table{{
        {VaultEvidenceOrigin::explicitlyWritten, "explicitlyWritten"},
        {VaultEvidenceOrigin::detectedLocally, "detectedLocally"},
        {VaultEvidenceOrigin::modelSuggested, "modelSuggested"},
        {VaultEvidenceOrigin::userConfirmed, "userConfirmed"},
    }};
};

template <>
struct RawValues<VaultEvidenceRelationshipKind> {
    static constexpr std::array<std::pair<VaultEvidenceRelationshipKind, const char*>, 5> table{{
        {VaultEvidenceRelationshipKind::supports, "supports"},
        {VaultEvidenceRelationshipKind::conflictsWith, "conflictsWith"},
        {VaultEvidenceRelationshipKind::duplicates, "duplicates"},
        {VaultEvidenceRelationshipKind::resolves, "resolves"},
        {VaultEvidenceRelationshipKind::supersedes, "supersedes"},
    }};
};

} // namespace cindral
