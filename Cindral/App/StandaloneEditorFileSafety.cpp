#include "App/StandaloneEditorFileSafety.h"

#include "Security/NoteEncryption.h"

#include <QFileInfo>

namespace StandaloneEditorFileSafety {

QString lockedNoteDescription()
{
    return QStringLiteral("This note is locked. Open it from its vault in Tarvel\u2019s main window to edit it.");
}

std::expected<void, WriteError> write(const QString& text, const QString& path,
                                      const SystemCoordinatedVaultFileOperator& files)
{
    if (cindral::NoteEncryption::isEncrypted(text))
        return std::unexpected(Failure::lockedNote);
    if (QFileInfo::exists(path)) {
        const auto existing = files.readText(path);
        if (!existing)
            return std::unexpected(existing.error());
        if (cindral::NoteEncryption::isEncrypted(*existing))
            return std::unexpected(Failure::lockedNote);
    }
    if (const auto written = files.writeText(text, path); !written)
        return std::unexpected(written.error());
    const auto readBack = files.readText(path);
    if (!readBack)
        return std::unexpected(readBack.error());
    if (*readBack != text)
        return std::unexpected(Failure::fileWriteUnknown);
    return {};
}

} // namespace StandaloneEditorFileSafety
