#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <QUuid>

#include <optional>

// Keeps tracked vault items (moves and their undo receipts) attached to the
// same file across atomic replaces and moves. A file's identity here is its
// device and inode.
class VaultMoveIdentityTracker {
public:
    struct Record {
        QString canonicalPath;
        QString url;
        std::optional<QString> fileResourceIdentifier;
        bool operator==(const Record&) const = default;
    };

    static VaultMoveIdentityTracker& shared();

    // "device:inode" of the item at the path, or nothing.
    static std::optional<QString> fileResourceIdentifier(const QString& path);

    void track(const QUuid& id, const QString& path);
    void untrack(const QUuid& id);
    std::optional<Record> record(const QUuid& id) const;

    void refreshAfterMove(const QString& from, const QString& to, const std::optional<QString>& previousIdentifier);
    void refreshAfterReplace(const QString& path, const std::optional<QString>& previousIdentifier);

private:
    static QString canonicalPath(const QString& path);

    mutable QMutex m_lock;
    QHash<QUuid, Record> m_tracking;
};
