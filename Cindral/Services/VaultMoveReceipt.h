#pragma once

#include "Models/TarvelVault.h"

#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>
#include <variant>

class VaultMoveIdentityTracker;

// How a move of a vault file ended.
struct VaultFileMoveOutcome {
    struct Moved {
        QString source;
        QString destination;
        std::optional<QString> warning;
        bool operator==(const Moved&) const = default;
    };
    struct Unchanged {
        QString message;
        bool operator==(const Unchanged&) const = default;
    };
    struct Failed {
        QString message;
        bool operator==(const Failed&) const = default;
    };
    struct Cancelled {
        bool operator==(const Cancelled&) const = default;
    };
    std::variant<Moved, Unchanged, Failed, Cancelled> value;

    // The outcome of a move that did not set `moved`, from its success flag
    // and the status line it left.
    static VaultFileMoveOutcome fromStatus(bool succeeded, const QString& statusMessage);
    // The warning a finished move carries: the status when it says an update failed.
    static std::optional<QString> warningFromStatus(const QString& statusMessage);
    // True for moved and unchanged (the folder tree's drop result).
    bool endedWell() const;
    bool operator==(const VaultFileMoveOutcome&) const = default;
};

// What the move banner's Undo needs to put a file back.
struct VaultMoveReceipt {
    QUuid id = QUuid::createUuid();
    QString vaultID;
    QString vaultURL;
    QString originalURL;
    QString movedURL;
    std::optional<QUuid> identityTrackerToken;
    std::optional<QString> warning;
    bool operator==(const VaultMoveReceipt&) const = default;
};

namespace VaultMoveUndo {

// Where undo puts the file: the original folder with the file's current name.
QString restorePath(const VaultMoveReceipt& receipt, const QString& currentPath);

// The checks before an undo, in their order. The file's current place, or the
// sentence that refuses the undo ("Undo is unavailable because ..."). A refusal
// for a replaced file also forgets the token's record.
struct Plan {
    QString currentPath;
    QString destinationFolder;
    bool operator==(const Plan&) const = default;
};
std::variant<Plan, QString> check(const VaultMoveReceipt& receipt, const QSet<QString>& openVaultIDs,
                                  VaultMoveIdentityTracker& tracker);

// The check right before the move back touches the disk.
std::optional<QString> checkBeforeMove(const VaultMoveReceipt& receipt, const QString& sourcePath,
                                       const VaultMoveIdentityTracker& tracker);

} // namespace VaultMoveUndo
