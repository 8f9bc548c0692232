#include "Services/EditorAttachmentSaving.h"

#include "Views/Editor/CodeMirrorEditorCoordinator.h"
#include "Views/Editor/TarvelAssetSchemeHandler.h"

#include "TempVault.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace EditorAttachmentSaving;

namespace {

std::optional<SaveError> errorOf(const std::expected<SavedFile, SaveError>& result)
{
    if (result)
        return std::nullopt;
    return result.error();
}

} // namespace

TEST(EditorAttachmentSaving, FolderSettingFallsBackToTheDefault)
{
    const struct {
        const char* setting;
        const char* expected;
    } cases[] = {
        {"", "Tarvel Attachments"},
        {"  ", "Tarvel Attachments"},
        {"/etc", "Tarvel Attachments"},
        {"~/x", "Tarvel Attachments"},
        {"a/../../b", "Tarvel Attachments"},
        {" media/img ", "media/img"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(attachmentsFolderName(QString::fromUtf8(c.setting)), QString::fromUtf8(c.expected)) << c.setting;
}

TEST(EditorAttachmentSaving, PastedImagesTakeOnlyImageExtensions)
{
    TempVault vault;
    const QDateTime now(QDate(2026, 3, 4), QTime(5, 6, 7));
    const QString data = QString::fromLatin1(QByteArray("png bytes").toBase64());
    const auto first = savePastedImage(data, QStringLiteral("PNG"), {}, vault.path(), vault.path(), now);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, QStringLiteral("Pasted image 20260304-050607.png"));
    EXPECT_EQ(first->path, vault.filePath(QStringLiteral("Tarvel Attachments/Pasted image 20260304-050607.png")));
    const auto second = savePastedImage(data, QString(), {}, vault.path(), vault.path(), now);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->name, QStringLiteral("Pasted image 20260304-050607-1.png"));

    for (const char* bad : {"png/../../../../tmp/x", "sh", "html", "png\n", "svg"})
        EXPECT_EQ(errorOf(savePastedImage(data, QString::fromLatin1(bad), {}, vault.path(), vault.path(), now)),
                  SaveError::unsupportedExtension)
            << bad;
    EXPECT_EQ(errorOf(savePastedImage(QStringLiteral("%%%"), QStringLiteral("png"), {}, vault.path(), vault.path(), now)),
              SaveError::undecodable);
    EXPECT_EQ(QDir(vault.filePath(QStringLiteral("Tarvel Attachments"))).entryList(QDir::Files).size(), 2);
}

TEST(EditorAttachmentSaving, DroppedFilesStayInTheVaultUnderSafeNames)
{
    TempVault vault;
    const QString data = QString::fromLatin1(QByteArray("%PDF").toBase64());
    const auto saved = saveDroppedFile(data, QStringLiteral("../../Report.pdf"), QStringLiteral("files"), vault.path(), vault.path());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->path, vault.filePath(QStringLiteral("files/Report.pdf")));
    const auto again = saveDroppedFile(data, QStringLiteral("Report.pdf"), QStringLiteral("files"), vault.path(), vault.path());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->name, QStringLiteral("Report 2.pdf"));
    EXPECT_EQ(QDir(vault.filePath(QStringLiteral("files"))).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << "no temporary file is left behind";
}

TEST(EditorAttachmentSaving, SaveRequestsReplyAndUnkeptFilesAreRemoved)
{
    TempVault vault;
    vault.write(QStringLiteral("a.md"), QStringLiteral("x"));
    TarvelAssetSchemeHandler handler;
    handler.vaultDirectory = vault.path();
    handler.baseDirectory = vault.path();
    CodeMirrorEditorCoordinator coordinator;
    coordinator.assetHandler = &handler;
    coordinator.setDocumentKey(vault.filePath(QStringLiteral("a.md")));
    const auto request = [&](const QString& name, const QJsonObject& body) {
        QJsonValue answer(QJsonValue::Undefined);
        coordinator.handleRequest(name, body, [&](const QJsonValue& v) { answer = v; });
        return answer;
    };
    const QString data = QString::fromLatin1(QByteArray("img").toBase64());
    const QJsonObject base{{QStringLiteral("base64"), data},
                           {QStringLiteral("documentToken"), vault.filePath(QStringLiteral("a.md"))}};
    QJsonObject kept = base;
    kept.insert(QStringLiteral("requestID"), QStringLiteral("r1"));
    const QJsonObject reply = request(QStringLiteral("tarvelCMSaveImage"), kept).toObject();
    ASSERT_EQ(reply.value(QStringLiteral("requestID")).toString(), QStringLiteral("r1"));
    const QString keptPath = vault.filePath(QStringLiteral("Tarvel Attachments/") + reply.value(QStringLiteral("name")).toString());

    QJsonObject evil = base;
    evil.insert(QStringLiteral("requestID"), QStringLiteral("r2"));
    evil.insert(QStringLiteral("ext"), QStringLiteral("png/../../evil.sh"));
    EXPECT_TRUE(request(QStringLiteral("tarvelCMSaveImage"), evil).isNull());
    QJsonObject foreign = kept;
    foreign.insert(QStringLiteral("documentToken"), QStringLiteral("/elsewhere.md"));
    EXPECT_TRUE(request(QStringLiteral("tarvelCMSaveImage"), foreign).isNull());

    QJsonObject dropped = base;
    dropped.insert(QStringLiteral("requestID"), QStringLiteral("r3"));
    dropped.insert(QStringLiteral("filename"), QStringLiteral("paper.PDF"));
    const QJsonObject droppedReply = request(QStringLiteral("tarvelCMSaveDroppedFile"), dropped).toObject();
    EXPECT_EQ(droppedReply.value(QStringLiteral("markdown")).toString(), QStringLiteral("![[paper.PDF#page=1]]"));
    const QString droppedPath = vault.filePath(QStringLiteral("Tarvel Attachments/paper.PDF"));

    coordinator.handleMessage(QStringLiteral("tarvelCMCommitImage"), QJsonObject{{QStringLiteral("requestID"), QStringLiteral("r1")}});
    coordinator.handleMessage(QStringLiteral("tarvelCMDiscardImage"), QJsonObject{{QStringLiteral("requestID"), QStringLiteral("r3")}});
    EXPECT_TRUE(QFile::exists(keptPath));
    EXPECT_FALSE(QFile::exists(droppedPath));
    EXPECT_TRUE(coordinator.pendingFileRequests().isEmpty());
}
