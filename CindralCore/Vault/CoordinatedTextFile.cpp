#include "Vault/CoordinatedTextFile.h"

#include "Vault/AdvisoryFileLock.h"
#include "Vault/AtomicFile.h"

#include <cerrno>

namespace cindral::CoordinatedTextFile {

std::expected<std::optional<QString>, CoordinatedTextFileError> readModifyWrite(const QString& path,
                                                                               const Transform& transform)
{
    using Kind = CoordinatedTextFileError::Kind;
    const AdvisoryFileLock lock(path);
    if (!lock.isLocked())
        return std::unexpected(CoordinatedTextFileError{Kind::CoordinationFailed, {path, ENOENT}, {}});

    const auto current = ExistingFileContents::forRewrite(path);
    if (!current)
        return std::unexpected(CoordinatedTextFileError{Kind::Unreadable, current.error().underlying, {}});
    const auto replacement = transform(*current);
    if (!replacement)
        return std::unexpected(CoordinatedTextFileError{Kind::TransformFailed, {path, 0}, replacement.error()});
    if (!*replacement)
        return std::optional<QString>();
    if (const auto written = AtomicFile::write(path, replacement->value().toUtf8()); !written)
        return std::unexpected(CoordinatedTextFileError{Kind::WriteFailed, written.error(), {}});
    return *replacement;
}

} // namespace cindral::CoordinatedTextFile
