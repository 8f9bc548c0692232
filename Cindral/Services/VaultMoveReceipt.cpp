#include "Services/VaultMoveReceipt.h"

#include "Services/VaultMoveIdentityTracker.h"

#include <QDir>
#include <QFileInfo>

VaultFileMoveOutcome VaultFileMoveOutcome::fromStatus(bool succeeded, const QString& statusMessage)
{
    if (succeeded)
        return {Unchanged{statusMessage}};
    if (statusMessage.contains(QLatin1String("Move cancelled"), Qt::CaseInsensitive))
        return {Cancelled{}};
    return {Failed{statusMessage}};
}

std::optional<QString> VaultFileMoveOutcome::warningFromStatus(const QString& statusMessage)
{
    if (statusMessage.contains(QLatin1String("couldn't update"), Qt::CaseInsensitive))
        return statusMessage;
    return std::nullopt;
}

bool VaultFileMoveOutcome::endedWell() const
{
    return std::holds_alternative<Moved>(value) || std::holds_alternative<Unchanged>(value);
}

namespace VaultMoveUndo {

namespace {

bool somethingExists(const QString& path)
{
    // A dangling link still occupies the name.
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

} // namespace

QString restorePath(const VaultMoveReceipt& receipt, const QString& currentPath)
{
    const QString folder = QFileInfo(QDir::cleanPath(receipt.originalURL)).absolutePath();
    return QDir::cleanPath(folder + QLatin1Char('/') + QFileInfo(currentPath).fileName());
}

std::variant<Plan, QString> check(const VaultMoveReceipt& receipt, const QSet<QString>& openVaultIDs,
                                  VaultMoveIdentityTracker& tracker)
{
    if (!openVaultIDs.contains(receipt.vaultID))
        return QStringLiteral("Undo is unavailable because this vault is no longer open.");
    const std::optional<QString> current = tracker.currentURL(receipt.identityTrackerToken);
    if (!current || !somethingExists(*current))
        return QStringLiteral("Undo is unavailable because the moved file is missing.");
    if (somethingExists(restorePath(receipt, *current)))
        return QStringLiteral("Undo is unavailable because another file now occupies the original location.");
    if (!tracker.matches(VaultMoveIdentityTracker::fileResourceIdentifier(*current), *current,
                         receipt.identityTrackerToken)) {
        if (receipt.identityTrackerToken)
            tracker.forget(*receipt.identityTrackerToken);
        return QStringLiteral("Undo is unavailable because this file was replaced after it moved.");
    }
    return Plan{*current, QFileInfo(QDir::cleanPath(receipt.originalURL)).absolutePath()};
}

std::optional<QString> checkBeforeMove(const VaultMoveReceipt& receipt, const QString& sourcePath,
                                       const VaultMoveIdentityTracker& tracker)
{
    if (tracker.matches(VaultMoveIdentityTracker::fileResourceIdentifier(sourcePath), sourcePath,
                        receipt.identityTrackerToken))
        return std::nullopt;
    return QStringLiteral("Undo is unavailable because this file was replaced while Tarvel prepared the move.");
}

} // namespace VaultMoveUndo
