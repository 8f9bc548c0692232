#include "Services/MarkdownCompatibilityProfile.h"

#include "TempVault.h"

#include <gtest/gtest.h>

using namespace MarkdownCompatibility;

TEST(MarkdownCompatibility, ProfilesAndFeatureSets)
{
    EXPECT_EQ(profileFromString(QStringLiteral("tarvelFull")), MarkdownCompatibilityProfile::tarvelFull);
    EXPECT_FALSE(profileFromString(QStringLiteral("TarvelFull")));
    const MarkdownFeatureSet standard = featureSet(MarkdownCompatibilityProfile::standard);
    EXPECT_TRUE(standard.highlight);
    EXPECT_FALSE(standard.tables);
    EXPECT_EQ(standard.rawHTMLPolicy, RawHTMLPolicy::escapeAll);
    const MarkdownFeatureSet research = featureSet(MarkdownCompatibilityProfile::pandocResearch);
    EXPECT_TRUE(research.pandocCitations && research.math && research.frontmatter && research.sourceNotes);
    EXPECT_FALSE(research.wikiLinks || research.mermaid || research.tarvelProperties);
    const MarkdownFeatureSet obsidian = featureSet(MarkdownCompatibilityProfile::obsidianFriendly);
    EXPECT_TRUE(obsidian.wikiLinks && obsidian.tags && obsidian.footnotes);
    EXPECT_FALSE(obsidian.pandocCitations);
    EXPECT_TRUE(featureSet(MarkdownCompatibilityProfile::tarvelFull).tarvelProperties);
    EXPECT_EQ(title(MarkdownCompatibilityProfile::pandocResearch), QStringLiteral("Pandoc / Research"));

    for (const auto profile : allProfiles())
        EXPECT_EQ(MarkdownFeatureSet::fromJson(featureSet(profile).toJson()), featureSet(profile));
    QJsonObject missing = featureSet(MarkdownCompatibilityProfile::tarvelFull).toJson();
    missing.remove(QStringLiteral("tarvelProperties"));
    EXPECT_FALSE(MarkdownFeatureSet::fromJson(missing));
    QJsonObject trusted = featureSet(MarkdownCompatibilityProfile::tarvelFull).toJson();
    trusted.insert(QStringLiteral("rawHTMLPolicy"), QStringLiteral("renderTrusted"));
    EXPECT_EQ(MarkdownFeatureSet::fromJson(trusted)->rawHTMLPolicy, RawHTMLPolicy::renderTrusted);
    trusted.insert(QStringLiteral("rawHTMLPolicy"), QStringLiteral("trusted"));
    EXPECT_FALSE(MarkdownFeatureSet::fromJson(trusted));
}

TEST(MarkdownCompatibility, VaultScan)
{
    TempVault vault;
    vault.mkdir(QStringLiteral(".obsidian"));
    vault.write(QStringLiteral("ReadMe.MD"), QStringLiteral("# About"));
    vault.write(QStringLiteral(".hidden/refs.bib"), QStringLiteral("@book{}"));
    vault.write(QStringLiteral("a.md"), QStringLiteral("[[One]] and [[Two|alias]] and [[[x"));
    vault.write(QStringLiteral("b.md"), QStringLiteral("see [ @key] and @key only"));
    vault.write(QStringLiteral("c.md"), QByteArray("\xff\xfe[[bad"));
    auto result = scanVault(vault.path(), std::nullopt, false);
    EXPECT_TRUE(result.hasObsidianMarker);
    EXPECT_TRUE(result.hasReadme);
    EXPECT_FALSE(result.hasBibliography) << "hidden folders are not looked into";
    EXPECT_FALSE(result.hasCitations);
    EXPECT_EQ(result.wikiLinkCount, 3);

    vault.write(QStringLiteral("refs/Library.BIB"), QStringLiteral("x"));
    vault.write(QStringLiteral("d.md"), QStringLiteral("As shown [@doe2020:ch-1/x] in Tarvel Attachments"));
    result = scanVault(vault.path(), QStringList{vault.filePath(QStringLiteral("d.md"))}, false);
    EXPECT_TRUE(result.hasBibliography);
    EXPECT_TRUE(result.hasCitations);
    EXPECT_TRUE(result.hasTarvelMetadata);
    EXPECT_EQ(result.wikiLinkCount, 0) << "only the given samples are read";
}
