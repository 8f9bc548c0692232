#include "Views/Editor/CodeMirrorEditorCoordinator.h"
#include "Views/Editor/EditorAttachmentDrag.h"
#include "Views/Editor/EditorContextMenu.h"
#include "Views/Editor/EditorGeneratedImages.h"
#include "Views/Editor/TarvelAssetSchemeHandler.h"

#include "Services/EditorAttachmentSaving.h"

#include "TempVault.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>

#include <gtest/gtest.h>

QApplication* editorTestApplication();

TEST(EditorAttachmentDrag, TheDragCarriesTheEmbedAndOnlyAVaultFile)
{
    editorTestApplication();
    EXPECT_EQ(EditorAttachmentDrag::htmlSpan(QStringLiteral("a<b>&\"c\"")),
              QStringLiteral("<span data-tarvel-attachment=\"true\">a&lt;b&gt;&amp;&quot;c&quot;</span>"))
        << "the ampersand is escaped first, so the entities are not escaped again";

    TempVault vault;
    TempVault outside;
    vault.write(QStringLiteral("pics/cat.png"), QByteArray("PNG"));
    outside.write(QStringLiteral("secret.txt"), QByteArray("secret"));
    QFile::link(outside.filePath(QStringLiteral("secret.txt")), vault.filePath(QStringLiteral("pics/link.txt")));
    QDir().mkpath(vault.filePath(QStringLiteral("dir.png")));

    const QString cat = vault.filePath(QStringLiteral("pics/cat.png"));
    const QString target = outside.filePath(QStringLiteral("copy.png"));
    EXPECT_TRUE(EditorAttachmentDrag::writePromisedFile(cat, vault.path(), target));
    EXPECT_EQ(outside.read(QStringLiteral("copy.png")), QByteArray("PNG"));
    const auto again = EditorAttachmentDrag::writePromisedFile(cat, vault.path(), target);
    EXPECT_EQ(again.error(), EditorAttachmentDrag::WriteError::copyFailed) << "an existing file is never overwritten";
    for (const QString& source : {vault.filePath(QStringLiteral("pics/link.txt")), outside.filePath(QStringLiteral("secret.txt")),
                                  vault.filePath(QStringLiteral("dir.png")), vault.filePath(QStringLiteral("missing.png"))}) {
        const auto written = EditorAttachmentDrag::writePromisedFile(source, vault.path(), outside.filePath(QStringLiteral("x")));
        EXPECT_EQ(written.error(), EditorAttachmentDrag::WriteError::noPermission) << source.toStdString();
    }
    EXPECT_FALSE(QFile::exists(outside.filePath(QStringLiteral("x"))));

    std::unique_ptr<QMimeData> data(EditorAttachmentDrag::makeMimeData(QStringLiteral("![[cat.png]]"), QStringLiteral("cat"),
                                                                       QImage(), cat, vault.path()));
    EXPECT_EQ(data->text(), QStringLiteral("![[cat.png]]"));
    EXPECT_EQ(data->urls(), QList<QUrl>{QUrl::fromLocalFile(cat)});
    EXPECT_FALSE(data->hasImage()) << "no picture, no image type";
    std::unique_ptr<QMimeData> linked(EditorAttachmentDrag::makeMimeData(
        QStringLiteral("[[link.txt]]"), QStringLiteral("link"), QImage(), vault.filePath(QStringLiteral("pics/link.txt")), vault.path()));
    EXPECT_FALSE(linked->hasUrls()) << "a link to a file outside the vault is not offered as a file";

    EXPECT_EQ(EditorAttachmentDrag::imageOrigin(10, 500, {800, 600}), QPoint(0, 468));
    EXPECT_EQ(EditorAttachmentDrag::imageOrigin(900, -5, {800, 600}), QPoint(736, 0));
}

TEST(EditorAttachmentDrag, ThePageAsksForADragOfAResolvedAttachment)
{
    TempVault vault;
    vault.write(QStringLiteral("notes/a.md"), QStringLiteral("x"));
    vault.write(QStringLiteral("notes/cat.png"), QByteArray("PNG"));
    TarvelAssetSchemeHandler handler;
    handler.baseDirectory = vault.filePath(QStringLiteral("notes"));
    handler.vaultDirectory = vault.path();
    CodeMirrorEditorCoordinator coordinator;
    coordinator.assetHandler = &handler;
    coordinator.setDocumentKey(vault.filePath(QStringLiteral("notes/a.md")));
    QList<EditorFileDragRequest> drags;
    coordinator.platform.beginFileDrag = [&](const EditorFileDragRequest& r) { drags << r; };
    const auto ask = [&](QJsonObject body) {
        if (!body.contains(QStringLiteral("documentToken")))
            body.insert(QStringLiteral("documentToken"), vault.filePath(QStringLiteral("notes/a.md")));
        coordinator.handleMessage(QStringLiteral("tarvelCMBeginFilePromise"), body);
    };
    ask({{QStringLiteral("source"), QStringLiteral("cat.png")}, {QStringLiteral("markdown"), QStringLiteral("![[cat.png]]")},
         {QStringLiteral("displayName"), QStringLiteral("   ")}, {QStringLiteral("x"), 5.5}});
    ask({{QStringLiteral("source"), QStringLiteral("../../etc/passwd")}, {QStringLiteral("markdown"), QStringLiteral("x")}});
    ask({{QStringLiteral("source"), QStringLiteral("cat.png")}, {QStringLiteral("markdown"), QString()}});
    ask({{QStringLiteral("source"), QStringLiteral("cat.png")}, {QStringLiteral("markdown"), QStringLiteral("x")},
         {QStringLiteral("documentToken"), QStringLiteral("/other.md")}});
    ASSERT_EQ(drags.size(), 1);
    EXPECT_EQ(drags[0].file, vault.filePath(QStringLiteral("notes/cat.png")));
    EXPECT_EQ(drags[0].scopeFolder, vault.path());
    EXPECT_EQ(drags[0].displayName, QStringLiteral("cat.png")) << "a blank name falls back to the file's";
    EXPECT_EQ(drags[0].x, 5.5);
}

TEST(EditorContextMenu, NativeServicesActOnTheSelection)
{
    editorTestApplication();
    QJsonObject request{{QStringLiteral("includeTextServices"), true}, {QStringLiteral("selectedText"), QStringLiteral("word")},
                        {QStringLiteral("from"), 9}, {QStringLiteral("to"), 5}};
    EXPECT_EQ(EditorContextMenu::selectionRange(request), (MarkdownEditorTextRange{5, 4}));
    request.insert(QStringLiteral("to"), 9);
    EXPECT_FALSE(EditorContextMenu::selectionRange(request)) << "an empty selection gets no services";

    QMenu menu;
    menu.addAction(QStringLiteral("Bold"));
    QStringList heard;
    EditorContextMenu::Services services;
    services.writingAction = [&](const QString& action) { heard << action; };
    EditorContextMenu::appendSystemItems(menu, services);
    QStringList titles;
    for (const QAction* action : menu.actions())
        titles << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Bold"), QStringLiteral("-"), QStringLiteral("Writing Tools")}))
        << "no translation callback, no Translate";
    QMenu* writing = menu.actions().last()->menu();
    ASSERT_TRUE(writing);
    ASSERT_EQ(writing->actions().size(), 6);
    writing->actions().at(1)->data().value<EditorContextMenu::SystemAction>().perform();
    EXPECT_EQ(heard, QStringList{QStringLiteral("rewriteClear")});
}

TEST(EditorGeneratedImages, ConceptAltTextAndSaving)
{
    EXPECT_EQ(EditorGeneratedImages::conceptFrom(QStringLiteral("  a \n\n\tb ")), QStringLiteral("a b"));
    const QString longText(250, QLatin1Char('x'));
    EXPECT_EQ(EditorGeneratedImages::conceptFrom(longText), QString(200, QLatin1Char('x')) + QStringLiteral("…"));
    EXPECT_EQ(EditorGeneratedImages::altText(QStringLiteral("[x]")),
              QStringLiteral("Generated image (Apple Image Playground): \\[x\\]"));
    EXPECT_EQ(EditorGeneratedImages::altText(QString()), QStringLiteral("Generated image (Apple Image Playground)"));

    TempVault vault;
    const QDateTime now(QDate(2026, 12, 17), QTime(21, 5, 9));
    const auto first = EditorGeneratedImages::save("PNG1", QStringLiteral("cat"), QStringLiteral("Media/Images"), vault.path(), vault.path(), now);
    const auto second = EditorGeneratedImages::save("PNG2", QString(), QStringLiteral("Media/Images"), vault.path(), vault.path(), now);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->path, vault.filePath(QStringLiteral("Media/Images/Generated image 20261217-210509.png")));
    EXPECT_EQ(second->path, vault.filePath(QStringLiteral("Media/Images/Generated image 20261217-210509 2.png")));
    EXPECT_EQ(first->markdown, QStringLiteral("![Generated image (Apple Image Playground): cat](Media/Images/Generated%20image%2020261217-210509.png)"));
    EXPECT_EQ(vault.read(QStringLiteral("Media/Images/Generated image 20261217-210509.png")), QByteArray("PNG1"));

    EXPECT_EQ(EditorAttachmentSaving::uniqueFileURL(vault.filePath(QStringLiteral("Media/Images")), QStringLiteral("new.png")),
              vault.filePath(QStringLiteral("Media/Images/new.png")));
}

TEST(EditorAttachmentSaving, ChosenFilesAreCopiedInUnderFreeNames)
{
    TempVault vault;
    TempVault elsewhere;
    vault.write(QStringLiteral("a.md"), QStringLiteral("x"));
    vault.write(QStringLiteral("Tarvel Attachments/report.pdf"), QByteArray("old"));
    elsewhere.write(QStringLiteral("report.pdf"), QByteArray("%PDF new"));
    TarvelAssetSchemeHandler handler;
    handler.vaultDirectory = vault.path();
    handler.baseDirectory = vault.path();
    CodeMirrorEditorCoordinator coordinator;
    coordinator.assetHandler = &handler;
    coordinator.setDocumentKey(vault.filePath(QStringLiteral("a.md")));
    std::optional<QString> chosen = elsewhere.filePath(QStringLiteral("report.pdf"));
    coordinator.platform.chooseFile = [&](const QString&) { return chosen; };
    const auto ask = [&](const QString& kind) {
        QJsonValue answer(QJsonValue::Undefined);
        coordinator.handleRequest(QStringLiteral("tarvelCMChooseAsset"),
                                  QJsonObject{{QStringLiteral("kind"), kind}, {QStringLiteral("requestID"), QStringLiteral("q")},
                                              {QStringLiteral("documentToken"), vault.filePath(QStringLiteral("a.md"))}},
                                  [&](const QJsonValue& v) { answer = v; });
        return answer.toObject();
    };
    const QJsonObject copied = ask(QStringLiteral("attachment"));
    EXPECT_EQ(copied.value(QStringLiteral("name")), QStringLiteral("report 2.pdf"));
    EXPECT_EQ(vault.read(QStringLiteral("Tarvel Attachments/report 2.pdf")), QByteArray("%PDF new"));
    EXPECT_EQ(vault.read(QStringLiteral("Tarvel Attachments/report.pdf")), QByteArray("old"));
    EXPECT_EQ(coordinator.pendingFileRequests(), QStringList{QStringLiteral("q")});

    EXPECT_EQ(ask(QStringLiteral("generated-image")).value(QStringLiteral("cancelled")), true)
        << "there is no image generator here";
    EXPECT_TRUE(ask(QStringLiteral("program")).contains(QStringLiteral("error")));
    chosen.reset();
    EXPECT_EQ(ask(QStringLiteral("image")).value(QStringLiteral("cancelled")), true);
    coordinator.tearDown();
    EXPECT_FALSE(QFile::exists(vault.filePath(QStringLiteral("Tarvel Attachments/report 2.pdf"))))
        << "a copy the page never kept goes with the editor";
}
