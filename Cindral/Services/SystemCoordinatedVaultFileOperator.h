#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <expected>
#include <functional>
#include <optional>

// What a file was when it was read.
struct SyncArtifactFingerprint {
    QString canonicalPath;
    QString sha256;
    qint64 byteCount = 0;
    std::optional<QDateTime> modifiedAt;
    std::optional<QString> fileResourceIdentifier;
    bool operator==(const SyncArtifactFingerprint&) const = default;
};

struct CoordinatedTextSnapshot {
    QString text;
    SyncArtifactFingerprint fingerprint;
    bool operator==(const CoordinatedTextSnapshot&) const = default;
};

enum class CoordinatedCheckedWriteDecision { write, skip, refuse };

struct CoordinatedCheckedWriteOutcome {
    CoordinatedCheckedWriteDecision decision = CoordinatedCheckedWriteDecision::skip;
    std::optional<QString> existingText;
    std::optional<QString> writtenText;
    bool operator==(const CoordinatedCheckedWriteOutcome&) const = default;
};

// Why a read, write, move or trash of a vault file failed.
struct VaultFileOperatorError {
    enum class Kind {
        unreadable,              // checked write could not read the file on disk
        notDownloaded,           // the file is only a cloud placeholder
        readFailed,
        inapplicableStringEncoding,
        writeFailed,
        coordinationFailed,
        moveFailed,
        moveNotVerified,
        renameNotVerified,
        noSuchFile,
        trashFailed,
        trashNotVerified,
    };
    Kind kind = Kind::writeFailed;
    QString fileName; // the file's last path component
    QString reason;   // the system's description of the failure

    QString message() const;
    bool operator==(const VaultFileOperatorError&) const = default;
};

// Reads, writes, moves and trashes vault files so that a save never
// overwrites text another program wrote meanwhile. Each access holds an
// advisory lock on the path (cooperating writers wait for it); writes are
// atomic UTF-8, keep the file's permissions, keep move tracking attached and
// are recorded in the self-write registry so the change monitor ignores
// their echoes. Stateless; any thread.
class SystemCoordinatedVaultFileOperator {
public:
    using Decide = std::function<CoordinatedCheckedWriteDecision(const std::optional<QString>& existingText)>;

    std::expected<QString, VaultFileOperatorError> readText(const QString& path) const;
    std::expected<QByteArray, VaultFileOperatorError> readData(const QString& path) const;
    std::expected<CoordinatedTextSnapshot, VaultFileOperatorError> readTextSnapshot(const QString& path) const;
    // The current text for a later checked write; nothing when there is no file.
    std::expected<std::optional<QString>, VaultFileOperatorError> readTextForRewrite(const QString& path) const;

    std::expected<void, VaultFileOperatorError> writeText(const QString& text, const QString& path) const;
    std::expected<void, VaultFileOperatorError> writeData(const QByteArray& bytes, const QString& path) const;
    // Reads what is on disk, lets `decide` rule on it and writes only for
    // `write`; the file is compared once more right before the replace, and
    // a change found there turns the write into `refuse`.
    std::expected<CoordinatedCheckedWriteOutcome, VaultFileOperatorError> checkedWriteText(const QString& text, const QString& path,
                                                                                           const Decide& decide) const;

    // Never replaces an existing destination; checked on disk afterwards.
    std::expected<void, VaultFileOperatorError> moveItem(const QString& from, const QString& to) const;
    // Moves the item to the desktop's Trash; checked on disk afterwards.
    std::expected<void, VaultFileOperatorError> trashItem(const QString& path) const;
};
