#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <expected>

namespace cindral {

// One conflict version of a manifest that a sync service keeps beside it.
struct NoteHistoryManifestConflictVersion {
    QString id;
    QString contentsURL; // a readable file with that version's bytes
    bool operator==(const NoteHistoryManifestConflictVersion&) const = default;
};

// Where the history store learns of a manifest's unresolved conflict versions.
class NoteHistoryManifestVersionSource {
public:
    virtual ~NoteHistoryManifestVersionSource() = default;
    virtual QList<NoteHistoryManifestConflictVersion> unresolvedVersions(const QString& manifestPath) const = 0;
    virtual std::expected<void, QString> markResolved(const QStringList& ids, const QString& manifestPath) const = 0;
};

// The platform keeps no file versions here: conflict copies left in the
// folder by sync services are merged instead.
class SystemNoteHistoryManifestVersionSource final : public NoteHistoryManifestVersionSource {
public:
    QList<NoteHistoryManifestConflictVersion> unresolvedVersions(const QString&) const override { return {}; }
    std::expected<void, QString> markResolved(const QStringList&, const QString&) const override { return {}; }
};

} // namespace cindral
