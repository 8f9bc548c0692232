#include "App/StandaloneEditorFileSafety.h"

#include "Security/NoteEncryption.h"
#include "TempVault.h"

#include <gtest/gtest.h>

TEST(StandaloneEditorFileSafety, NeverWritesOrOverwritesLockedNotes)
{
    TempVault vault;
    const auto sealed = cindral::NoteEncryption::seal(QStringLiteral("secret"), QByteArray(32, 'k'));
    ASSERT_TRUE(sealed.has_value());

    // A locked envelope is never written, and no file appears.
    const QString fresh = vault.filePath(QStringLiteral("new.md"));
    const auto refused = StandaloneEditorFileSafety::write(*sealed, fresh);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(std::get<StandaloneEditorFileSafety::Failure>(refused.error()),
              StandaloneEditorFileSafety::Failure::lockedNote);
    EXPECT_FALSE(vault.exists(QStringLiteral("new.md")));

    // A note locked on disk meanwhile stays as it was.
    vault.write(QStringLiteral("locked.md"), *sealed);
    const auto overwrite = StandaloneEditorFileSafety::write(QStringLiteral("plain"), vault.filePath("locked.md"));
    ASSERT_FALSE(overwrite.has_value());
    EXPECT_EQ(QString::fromUtf8(vault.read(QStringLiteral("locked.md"))), *sealed);

    // Plain text is written, also where no file was before.
    EXPECT_TRUE(StandaloneEditorFileSafety::write(QStringLiteral("# Hello\n"), fresh).has_value());
    EXPECT_EQ(vault.read(QStringLiteral("new.md")), QByteArray("# Hello\n"));
    EXPECT_EQ(StandaloneEditorFileSafety::lockedNoteDescription(),
              QStringLiteral("This note is locked. Open it from its vault in Tarvel\u2019s main window to edit it."));
}
