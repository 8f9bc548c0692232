#include "Services/SystemCoordinatedVaultFileOperator.h"

#include "Services/VaultMoveIdentityTracker.h"

#include "History/TrustLedger.h"
#include "Platform/UnicodeText.h"
#include "Vault/AdvisoryFileLock.h"
#include "Vault/AtomicFile.h"
#include "Vault/FileMove.h"
#include "Vault/ICloudFile.h"
#include "Vault/VaultRenameIdentity.h"
#include "Vault/VaultSelfWriteRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <memory>

using cindral::AdvisoryFileLock;
using cindral::VaultSelfWriteRegistry;
using Kind = VaultFileOperatorError::Kind;

namespace {

QString fileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

VaultFileOperatorError errorFor(Kind kind, const QString& path, const QString& reason = {})
{
    return VaultFileOperatorError{kind, fileNameOf(path), reason};
}

std::expected<QByteArray, VaultFileOperatorError> readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::unexpected(errorFor(Kind::readFailed, path, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::unexpected(errorFor(Kind::readFailed, path, file.errorString()));
    return bytes;
}

using cindral::UnicodeText::decodeUtf8;

// Locks for both paths of a move, always taken in the same order so that two
// moves between the same paths cannot wait on each other.
struct PairLock {
    std::unique_ptr<AdvisoryFileLock> first;
    std::unique_ptr<AdvisoryFileLock> second;
    PairLock(const QString& a, const QString& b)
    {
        const bool ordered = a <= b;
        first = std::make_unique<AdvisoryFileLock>(ordered ? a : b);
        if (a != b)
            second = std::make_unique<AdvisoryFileLock>(ordered ? b : a);
    }
    bool isLocked() const { return first->isLocked() && (!second || second->isLocked()); }
};

void recordOwnWrite(const QString& path)
{
    VaultSelfWriteRegistry::shared().record(path);
}

std::expected<void, VaultFileOperatorError> replaceFile(const QString& path, const QByteArray& bytes,
                                                        const std::function<bool()>& beforeReplace = {})
{
    const auto previous = VaultMoveIdentityTracker::fileResourceIdentifier(path);
    const auto written = cindral::AtomicFile::write(path, bytes, beforeReplace);
    if (!written)
        return std::unexpected(errorFor(Kind::writeFailed, path, written.error().description()));
    VaultMoveIdentityTracker::shared().refreshAfterReplace(path, previous);
    return {};
}

} // namespace

QString VaultFileOperatorError::message() const
{
    const QString quoted = QStringLiteral("\u201C") + fileName + QStringLiteral("\u201D");
    switch (kind) {
    case Kind::unreadable:
        return QStringLiteral("Couldn't read ") + quoted
            + QStringLiteral(" to check it for changes from another device, so nothing was written (") + reason + QStringLiteral(").");
    case Kind::notDownloaded:
        return quoted
            + QStringLiteral(" isn't downloaded from iCloud yet, so Tarvel couldn't check it for changes from another device "
                             "and wrote nothing. Try again once it has downloaded.");
    case Kind::inapplicableStringEncoding:
        return QStringLiteral("The file ") + quoted + QStringLiteral(" couldn't be opened because it isn't UTF-8 text.");
    case Kind::moveNotVerified: return QStringLiteral("The coordinated move could not be verified on disk.");
    case Kind::renameNotVerified: return QStringLiteral("The coordinated rename could not be verified on disk.");
    case Kind::trashNotVerified: return QStringLiteral("The item is still present after the coordinated Trash operation.");
    case Kind::noSuchFile: return QStringLiteral("The file ") + quoted + QStringLiteral(" doesn't exist.");
    case Kind::coordinationFailed:
        return QStringLiteral("Couldn't get exclusive access to ") + quoted + QStringLiteral(".");
    case Kind::readFailed:
    case Kind::writeFailed:
    case Kind::moveFailed:
    case Kind::trashFailed:
        return reason.isEmpty() ? QStringLiteral("The operation on ") + quoted + QStringLiteral(" failed.") : reason;
    }
    return {};
}

std::expected<QString, VaultFileOperatorError> SystemCoordinatedVaultFileOperator::readText(const QString& path) const
{
    const auto bytes = readData(path);
    if (!bytes)
        return std::unexpected(bytes.error());
    auto text = decodeUtf8(*bytes);
    if (!text)
        return std::unexpected(errorFor(Kind::inapplicableStringEncoding, path));
    return *text;
}

std::expected<QByteArray, VaultFileOperatorError> SystemCoordinatedVaultFileOperator::readData(const QString& path) const
{
    AdvisoryFileLock lock(path);
    if (!lock.isLocked())
        return std::unexpected(errorFor(Kind::coordinationFailed, path));
    return readBytes(path);
}

std::expected<CoordinatedTextSnapshot, VaultFileOperatorError> SystemCoordinatedVaultFileOperator::readTextSnapshot(const QString& path) const
{
    AdvisoryFileLock lock(path);
    if (!lock.isLocked())
        return std::unexpected(errorFor(Kind::coordinationFailed, path));
    const auto bytes = readBytes(path);
    if (!bytes)
        return std::unexpected(bytes.error());
    const auto text = decodeUtf8(*bytes);
    if (!text)
        return std::unexpected(errorFor(Kind::inapplicableStringEncoding, path));
    const QFileInfo info(path);
    const QDateTime modified = info.lastModified();
    SyncArtifactFingerprint fingerprint{QDir::cleanPath(info.absoluteFilePath()), cindral::TrustLedger::sha256Hex(*text),
                                        bytes->size(),
                                        modified.isValid() ? std::optional<QDateTime>(modified.toUTC()) : std::nullopt,
                                        VaultMoveIdentityTracker::fileResourceIdentifier(path)};
    return CoordinatedTextSnapshot{*text, fingerprint};
}

std::expected<std::optional<QString>, VaultFileOperatorError> SystemCoordinatedVaultFileOperator::readTextForRewrite(const QString& path) const
{
    if (QFileInfo::exists(path)) {
        auto text = readText(path);
        if (!text)
            return std::unexpected(text.error());
        return std::optional<QString>(*text);
    }
    if (cindral::ICloudFile::isEvictedPlaceholder(path)) {
        cindral::ICloudFile::requestDownload(path);
        return std::unexpected(errorFor(Kind::notDownloaded, path));
    }
    return std::optional<QString>();
}

std::expected<void, VaultFileOperatorError> SystemCoordinatedVaultFileOperator::writeText(const QString& text, const QString& path) const
{
    return writeData(text.toUtf8(), path);
}

std::expected<void, VaultFileOperatorError> SystemCoordinatedVaultFileOperator::writeData(const QByteArray& bytes, const QString& path) const
{
    // A placeholder's real content is elsewhere: writing here would replace it.
    if (cindral::ICloudFile::isEvictedPlaceholder(path)) {
        cindral::ICloudFile::requestDownload(path);
        return std::unexpected(errorFor(Kind::notDownloaded, path));
    }
    AdvisoryFileLock lock(path);
    if (!lock.isLocked())
        return std::unexpected(errorFor(Kind::coordinationFailed, path));
    if (auto written = replaceFile(path, bytes); !written)
        return written;
    recordOwnWrite(path);
    return {};
}

std::expected<CoordinatedCheckedWriteOutcome, VaultFileOperatorError>
SystemCoordinatedVaultFileOperator::checkedWriteText(const QString& text, const QString& path, const Decide& decide) const
{
    AdvisoryFileLock lock(path);
    if (!lock.isLocked())
        return std::unexpected(errorFor(Kind::coordinationFailed, path));

    std::optional<QByteArray> existingBytes;
    std::optional<QString> existing;
    if (QFileInfo::exists(path)) {
        const auto bytes = readBytes(path);
        if (!bytes)
            return std::unexpected(errorFor(Kind::unreadable, path, bytes.error().reason));
        const auto decoded = decodeUtf8(*bytes);
        if (!decoded)
            return std::unexpected(errorFor(Kind::unreadable, path, QStringLiteral("the file isn't UTF-8 text")));
        existingBytes = *bytes;
        existing = *decoded;
    } else if (cindral::ICloudFile::isEvictedPlaceholder(path)) {
        cindral::ICloudFile::requestDownload(path);
        return std::unexpected(errorFor(Kind::notDownloaded, path));
    }

    const CoordinatedCheckedWriteDecision decision = decide(existing);
    if (decision != CoordinatedCheckedWriteDecision::write)
        return CoordinatedCheckedWriteOutcome{decision, existing, std::nullopt};

    // Other programs do not take our lock: look at the file once more right
    // before the rename and give up if it no longer holds what was decided on.
    std::optional<QByteArray> changedBytes;
    const auto stillAsRead = [&]() {
        QFile current(path);
        if (!current.exists())
            return !existingBytes.has_value();
        if (!existingBytes || !current.open(QIODevice::ReadOnly))
            return false;
        const QByteArray now = current.readAll();
        if (now == *existingBytes)
            return true;
        changedBytes = now;
        return false;
    };
    const auto written = replaceFile(path, text.toUtf8(), stillAsRead);
    if (!written) {
        if (written.error().kind == Kind::writeFailed && (changedBytes || (!existingBytes && QFileInfo::exists(path)))) {
            const QByteArray found = changedBytes ? *changedBytes : readBytes(path).value_or(QByteArray());
            return CoordinatedCheckedWriteOutcome{CoordinatedCheckedWriteDecision::refuse, decodeUtf8(found), std::nullopt};
        }
        return std::unexpected(written.error());
    }
    const auto readBack = readBytes(path);
    if (!readBack)
        return std::unexpected(readBack.error());
    const auto readBackText = decodeUtf8(*readBack);
    if (!readBackText)
        return std::unexpected(errorFor(Kind::inapplicableStringEncoding, path));
    recordOwnWrite(path);
    return CoordinatedCheckedWriteOutcome{CoordinatedCheckedWriteDecision::write, existing, *readBackText};
}

std::expected<void, VaultFileOperatorError> SystemCoordinatedVaultFileOperator::moveItem(const QString& from, const QString& to) const
{
    const bool caseOnly = cindral::VaultRenameIdentity::isCaseOnlyRename(from, to);
    {
        PairLock lock(from, to);
        if (!lock.isLocked())
            return std::unexpected(errorFor(Kind::coordinationFailed, from));
        const auto previous = VaultMoveIdentityTracker::fileResourceIdentifier(from);
        if (caseOnly) {
            if (auto renamed = cindral::VaultRenameIdentity::performCaseOnlyRename(from, to); !renamed) {
                const QString reason = std::visit(
                    [](const auto& e) {
                        if constexpr (std::is_same_v<std::decay_t<decltype(e)>, cindral::FileSystemError>)
                            return e.description();
                        else
                            return e.message();
                    },
                    renamed.error());
                return std::unexpected(errorFor(Kind::moveFailed, from, reason));
            }
        } else if (auto moved = cindral::FileMove::moveWithoutReplacing(from, to); !moved) {
            return std::unexpected(errorFor(Kind::moveFailed, from, moved.error().description()));
        }
        VaultMoveIdentityTracker::shared().refreshAfterMove(from, to, previous);
    }
    if (caseOnly) {
        if (!cindral::VaultRenameIdentity::directoryEntryExists(to) || cindral::VaultRenameIdentity::directoryEntryExists(from))
            return std::unexpected(errorFor(Kind::renameNotVerified, to));
    } else if (QFileInfo::exists(from) || !QFileInfo::exists(to)) {
        return std::unexpected(errorFor(Kind::moveNotVerified, to));
    }
    recordOwnWrite(from);
    recordOwnWrite(to);
    return {};
}

std::expected<void, VaultFileOperatorError> SystemCoordinatedVaultFileOperator::trashItem(const QString& path) const
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return std::unexpected(errorFor(Kind::noSuchFile, path));
    {
        AdvisoryFileLock lock(path);
        if (!lock.isLocked())
            return std::unexpected(errorFor(Kind::coordinationFailed, path));
        QFile file(path);
        if (!file.moveToTrash())
            return std::unexpected(errorFor(Kind::trashFailed, path, file.errorString()));
    }
    if (QFileInfo::exists(path))
        return std::unexpected(errorFor(Kind::trashNotVerified, path));
    recordOwnWrite(path);
    return {};
}
