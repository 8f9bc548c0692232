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

    // Receipt tokens. `track` records nothing (and gives no token) when the
    // file's identity cannot be read.
    std::optional<QUuid> track(const QString& path);
    std::optional<QString> currentURL(const std::optional<QUuid>& token) const;
    // Whether the token's file is still the one at `path` with this identity.
    bool matches(const std::optional<QString>& identifier, const QString& path, const std::optional<QUuid>& token) const;
    void forget(const QUuid& token) { untrack(token); }
    // After a write that may have replaced the file.
    void noteWrite(const QString& path, const std::optional<QString>& previousIdentifier)
    {
        refreshAfterReplace(path, previousIdentifier);
    }
    // After a move or rename; also finds records made through a linked parent folder.
    void noteMove(const QString& from, const QString& to, const std::optional<QString>& previousIdentifier);

private:
    static QString canonicalPath(const QString& path);

    mutable QMutex m_lock;
    QHash<QUuid, Record> m_tracking;
};
