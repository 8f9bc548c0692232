#pragma once

#include "Services/SystemCoordinatedVaultFileOperator.h"

#include <QString>

#include <expected>
#include <variant>

// The one write path of standalone editor windows: they edit plain Markdown
// only, never write a locked note's envelope, never overwrite a locked note on
// disk, and confirm every write by reading the file back.
namespace StandaloneEditorFileSafety {

enum class Failure { lockedNote, fileWriteUnknown };

// What a save that did not happen ran into.
using WriteError = std::variant<Failure, VaultFileOperatorError>;

// The message shown for a locked note.
QString lockedNoteDescription();

std::expected<void, WriteError> write(const QString& text, const QString& path,
                                      const SystemCoordinatedVaultFileOperator& files = {});

} // namespace StandaloneEditorFileSafety
