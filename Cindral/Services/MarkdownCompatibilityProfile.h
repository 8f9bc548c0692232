#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Which Markdown a vault's notes are written in, and the features it offers.
enum class MarkdownCompatibilityProfile { standard, githubFlavored, obsidianFriendly, pandocResearch, tarvelFull };

enum class RawHTMLPolicy { escapeAll, sanitizeSafe, renderTrusted };

struct MarkdownFeatureSet {
    bool tables = false;
    bool taskLists = false;
    bool strikethrough = false;
    bool highlight = false;
    bool autolinks = false;
    bool wikiLinks = false;
    bool wikiAliases = false;
    bool obsidianEmbeds = false;
    bool obsidianCallouts = false;
    bool frontmatter = false;
    bool tags = false;
    bool math = false;
    bool mermaid = false;
    bool pandocCitations = false;
    bool footnotes = false;
    RawHTMLPolicy rawHTMLPolicy = RawHTMLPolicy::escapeAll;
    bool sourceNotes = false;
    bool tarvelProperties = false;

    QJsonObject toJson() const;
    // Every key is required; there are no defaults.
    static std::optional<MarkdownFeatureSet> fromJson(const QJsonObject& object);
    bool operator==(const MarkdownFeatureSet&) const = default;
};

struct MarkdownCompatibilitySuggestion {
    MarkdownCompatibilityProfile profile = MarkdownCompatibilityProfile::tarvelFull;
    QString reason;
    bool operator==(const MarkdownCompatibilitySuggestion&) const = default;
};

struct MarkdownCompatibilityScanResult {
    bool hasObsidianMarker = false;
    int wikiLinkCount = 0;
    bool hasBibliography = false;
    bool hasCitations = false;
    bool hasTarvelMetadata = false;
    bool hasReadme = false;
    bool operator==(const MarkdownCompatibilityScanResult&) const = default;
};

namespace MarkdownCompatibility {

QList<MarkdownCompatibilityProfile> allProfiles();
QString toString(MarkdownCompatibilityProfile profile);
std::optional<MarkdownCompatibilityProfile> profileFromString(const QString& raw);
QString title(MarkdownCompatibilityProfile profile);
QString summary(MarkdownCompatibilityProfile profile);
MarkdownFeatureSet featureSet(MarkdownCompatibilityProfile profile);

QString toString(RawHTMLPolicy policy);
std::optional<RawHTMLPolicy> rawHTMLPolicyFromString(const QString& raw);

// Reads at most 24 notes: the first of `sampleMarkdownPaths` when given,
// else the first Markdown files of the walk. Hidden entries are skipped;
// unreadable or non-UTF-8 files are passed over. Run it off the main thread.
MarkdownCompatibilityScanResult scanVault(const QString& vaultPath,
                                          const std::optional<QStringList>& sampleMarkdownPaths,
                                          bool treeHasBibliography);

} // namespace MarkdownCompatibility
