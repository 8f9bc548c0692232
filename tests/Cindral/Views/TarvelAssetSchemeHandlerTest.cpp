#include "Views/Editor/TarvelAssetSchemeHandler.h"

#include "TempVault.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Kind = TarvelAssetRoute::Kind;

TEST(TarvelAssetRules, RoutesEachKindOfRequest)
{
    struct Case {
        const char* url;
        Kind kind;
        QString rest;
        int page;
    };
    const Case cases[] = {
        {"tarvelasset://h/__editor_bundle__?v=123", Kind::bundle, {}, 1},
        {"tarvelasset://h/__editor_bundle__", Kind::bundle, {}, 1},
        {"tarvelasset://h/__editor_bundle__/katex/fonts/KaTeX_Main.woff2", Kind::bundleFile,
         QStringLiteral("katex/fonts/KaTeX_Main.woff2"), 1},
        {"tarvelasset://h/qwebchannel.js", Kind::webChannel, {}, 1},
        {"tarvelasset://h/__editor_document__/abc", Kind::document, QStringLiteral("abc"), 1},
        {"tarvelasset://h/__editor_page__/tok", Kind::launchPage, QStringLiteral("tok"), 1},
        {"tarvelasset://h/img/My%20Photo.png", Kind::attachment, QStringLiteral("img/My Photo.png"), 1},
        {"tarvelasset://h/broken%zzname.png", Kind::attachment, QStringLiteral("broken%zzname.png"), 1},
        {"tarvelasset://h/doc.pdf?pdfpage=3", Kind::attachment, QStringLiteral("doc.pdf"), 3},
        {"tarvelasset://h/doc.pdf?pdfpage=0", Kind::attachment, QStringLiteral("doc.pdf"), 1},
        {"tarvelasset://h/doc.pdf?pdfpage=-4", Kind::attachment, QStringLiteral("doc.pdf"), 1},
        {"tarvelasset://h/doc.pdf?pdfpage=x", Kind::attachment, QStringLiteral("doc.pdf"), 1},
        {"tarvelasset://h/doc.pdf?pdfpage=2&pdfpage=3&&x", Kind::attachment, QStringLiteral("doc.pdf"), 3},
        {"https://example.com/a.png", Kind::invalid, {}, 1},
    };
    for (const Case& c : cases) {
        const TarvelAssetRoute route = TarvelAssetRules::route(QUrl(QString::fromLatin1(c.url)));
        EXPECT_EQ(route.kind, c.kind) << c.url;
        EXPECT_EQ(route.rest, c.rest) << c.url;
        EXPECT_EQ(route.pdfPage, c.page) << c.url;
    }
}

TEST(TarvelAssetRules, ServesOnlyVisibleAttachmentsInsideTheVault)
{
    TempVault vault;
    TempVault outside;
    vault.write(QStringLiteral("notes/a.md"), QStringLiteral("# A"));
    const QString image = vault.write(QStringLiteral("notes/pic.png"), QByteArray("png"));
    const QString spaced = vault.write(QStringLiteral("assets/My Photo.jpg"), QByteArray("jpg"));
    vault.write(QStringLiteral(".tarvel/lock/keyref"), QByteArray("secret"));
    vault.write(QStringLiteral(".git/config"), QByteArray("[core]"));
    vault.write(QStringLiteral(".git/logo.png"), QByteArray("png"));
    vault.write(QStringLiteral("notes/.hidden.png"), QByteArray("png"));
    vault.write(QStringLiteral("notes/run.sh"), QByteArray("#!/bin/sh"));
    vault.write(QStringLiteral("notes/data.json"), QByteArray("{}"));
    const QString secret = outside.write(QStringLiteral("secret.png"), QByteArray("outside"));
    ASSERT_TRUE(QFile::link(secret, vault.filePath(QStringLiteral("notes/escape.png"))));
    ASSERT_TRUE(QFile::link(outside.path(), vault.filePath(QStringLiteral("linked"))));
    ASSERT_TRUE(QFile::link(vault.filePath(QStringLiteral(".git")), vault.filePath(QStringLiteral("gitlink"))));

    const std::optional<QString> noteDir = vault.filePath(QStringLiteral("notes"));
    const std::optional<QString> vaultDir = vault.path();
    struct Case {
        const char* reference;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"pic.png", image},
        {"notes/pic.png", image},
        {"assets/My Photo.jpg", spaced},
        {"../.tarvel/lock/keyref", std::nullopt},
        {".tarvel/lock/keyref", std::nullopt},
        {".git/config", std::nullopt},
        {"keyref", std::nullopt},
        {"config", std::nullopt},
        {".hidden.png", std::nullopt},
        {"gitlink/config", std::nullopt},
        {"gitlink/logo.png", std::nullopt},
        {"logo.png", std::nullopt},
        {"escape.png", std::nullopt},
        {"linked/secret.png", std::nullopt},
        {"run.sh", std::nullopt},
        {"data.json", std::nullopt},
        {"../../etc/passwd", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"missing.png", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TarvelAssetRules::servableAttachment(QString::fromUtf8(c.reference), noteDir, vaultDir), c.expected)
            << c.reference;
    }
    EXPECT_EQ(TarvelAssetRules::servableAttachment(QStringLiteral("pic.png"), noteDir, std::nullopt), image)
        << "without a vault the note's folder bounds what is served";
    EXPECT_EQ(TarvelAssetRules::servableAttachment(QStringLiteral("pic.png"), std::nullopt, std::nullopt), std::nullopt);
}

TEST(TarvelAssetRules, BundleFilesStayInTheBundleFolder)
{
    TempVault bundle;
    const QString font = bundle.write(QStringLiteral("fonts/KaTeX_Main.woff2"), QByteArray("font"));
    bundle.write(QStringLiteral(".env"), QByteArray("x"));
    bundle.write(QStringLiteral("notes.txt"), QByteArray("x"));
    EXPECT_EQ(TarvelAssetRules::servableBundleFile(QStringLiteral("fonts/KaTeX_Main.woff2"), bundle.path()), font);
    EXPECT_FALSE(TarvelAssetRules::servableBundleFile(QStringLiteral(".env"), bundle.path()));
    EXPECT_FALSE(TarvelAssetRules::servableBundleFile(QStringLiteral("notes.txt"), bundle.path()));
    EXPECT_FALSE(TarvelAssetRules::servableBundleFile(QStringLiteral("../x.js"), bundle.path()));
}

TEST(TarvelAssetRules, MimeTypesByExtension)
{
    EXPECT_EQ(TarvelAssetRules::mimeTypeFor(QStringLiteral("/v/a.png")), QStringLiteral("image/png"));
    EXPECT_EQ(TarvelAssetRules::mimeTypeFor(QStringLiteral("/v/a.JPG")), QStringLiteral("image/jpeg"));
    EXPECT_EQ(TarvelAssetRules::mimeTypeFor(QStringLiteral("/v/a.unknownext")),
              QStringLiteral("application/octet-stream"));
}

TEST(TarvelAssetSchemeHandler, DocumentPayloadsAreFoundByTheirOwnToken)
{
    TarvelAssetSchemeHandler handler;
    const auto registration = handler.registerEditorDocument(QStringLiteral("héllo"));
    EXPECT_TRUE(registration.url.endsWith(registration.token));
    EXPECT_EQ(registration.token, registration.token.toLower());
    EXPECT_EQ(handler.editorDocument(registration.token), QStringLiteral("héllo").toUtf8());
    EXPECT_EQ(handler.editorDocument(registration.token), QStringLiteral("héllo").toUtf8()) << "served twice";
    EXPECT_FALSE(handler.editorDocument(registration.token.toUpper()));
    EXPECT_FALSE(handler.editorDocument(QStringLiteral("not-a-uuid")));
    handler.removeEditorDocument(registration.token);
    EXPECT_FALSE(handler.editorDocument(registration.token));
}
