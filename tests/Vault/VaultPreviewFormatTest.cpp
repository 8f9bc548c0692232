#include "Vault/VaultPreviewFormat.h"
#include "Vault/VaultSourceText.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace cindral;

TEST(VaultPreviewFormat, PreviewFormatsAndPackages)
{
    EXPECT_TRUE(VaultPreviewFormat::supports(QStringLiteral("/V/report.PPTX")));
    EXPECT_FALSE(VaultPreviewFormat::supports(QStringLiteral("/V/photo.png")));
    EXPECT_FALSE(VaultPreviewFormat::supports(QStringLiteral("/V/README")));
    EXPECT_TRUE(VaultPreviewFormat::isSupportedPackage(QStringLiteral("/V/Deck.key/")));
    EXPECT_FALSE(VaultPreviewFormat::isSupportedPackage(QStringLiteral("/V/sheet.xlsx")));
    EXPECT_EQ(VaultPreviewFormat::extensions().size(), 8);
}

TEST(VaultSourceText, LanguagesByExtension)
{
    struct Case { const char* ext; std::optional<QString> language; };
    const Case cases[] = {
        {"TSX", QStringLiteral("javascript")}, {"GO", QStringLiteral("plaintext")}, {"md", std::nullopt},
        {"", std::nullopt}, {"scss", QStringLiteral("css")}, {"xib", QStringLiteral("xml")},
        {"csv", QStringLiteral("plaintext")}, {"jsonc", QStringLiteral("json")}, {"pyw", QStringLiteral("python")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VaultSourceText::language(QString::fromUtf8(c.ext)), c.language) << c.ext;
    EXPECT_TRUE(VaultSourceText::isHTML(QStringLiteral("XHTML")));
    EXPECT_FALSE(VaultSourceText::isHTML(QStringLiteral("xml")));
    EXPECT_TRUE(VaultSourceText::isSourceText(QStringLiteral("sql")));
    EXPECT_FALSE(VaultSourceText::isSourceText(QStringLiteral("markdown")));
}
