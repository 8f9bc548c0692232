#include "Services/MarkdownCompatibilityProfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

const char* const kProfileNames[] = {"standard", "githubFlavored", "obsidianFriendly", "pandocResearch", "tarvelFull"};
const char* const kPolicyNames[] = {"escapeAll", "sanitizeSafe", "renderTrusted"};

struct BoolField {
    const char* key;
    bool MarkdownFeatureSet::*member;
};

// Declaration order; rawHTMLPolicy sits between footnotes and sourceNotes.
const BoolField kLeadingFields[] = {
    {"tables", &MarkdownFeatureSet::tables},
    {"taskLists", &MarkdownFeatureSet::taskLists},
    {"strikethrough", &MarkdownFeatureSet::strikethrough},
    {"highlight", &MarkdownFeatureSet::highlight},
    {"autolinks", &MarkdownFeatureSet::autolinks},
    {"wikiLinks", &MarkdownFeatureSet::wikiLinks},
    {"wikiAliases", &MarkdownFeatureSet::wikiAliases},
    {"obsidianEmbeds", &MarkdownFeatureSet::obsidianEmbeds},
    {"obsidianCallouts", &MarkdownFeatureSet::obsidianCallouts},
    {"frontmatter", &MarkdownFeatureSet::frontmatter},
    {"tags", &MarkdownFeatureSet::tags},
    {"math", &MarkdownFeatureSet::math},
    {"mermaid", &MarkdownFeatureSet::mermaid},
    {"pandocCitations", &MarkdownFeatureSet::pandocCitations},
    {"footnotes", &MarkdownFeatureSet::footnotes},
};
const BoolField kTrailingFields[] = {
    {"sourceNotes", &MarkdownFeatureSet::sourceNotes},
    {"tarvelProperties", &MarkdownFeatureSet::tarvelProperties},
};

} // namespace

QJsonObject MarkdownFeatureSet::toJson() const
{
    QJsonObject object;
    for (const auto& field : kLeadingFields)
        object.insert(QLatin1String(field.key), this->*field.member);
    object.insert(QStringLiteral("rawHTMLPolicy"), MarkdownCompatibility::toString(rawHTMLPolicy));
    for (const auto& field : kTrailingFields)
        object.insert(QLatin1String(field.key), this->*field.member);
    return object;
}

std::optional<MarkdownFeatureSet> MarkdownFeatureSet::fromJson(const QJsonObject& object)
{
    MarkdownFeatureSet result;
    const auto readFlags = [&](const auto& fields) {
        for (const auto& field : fields) {
            const QJsonValue value = object.value(QLatin1String(field.key));
            if (!value.isBool())
                return false;
            result.*field.member = value.toBool();
        }
        return true;
    };
    if (!readFlags(kLeadingFields) || !readFlags(kTrailingFields))
        return std::nullopt;
    const auto policy = MarkdownCompatibility::rawHTMLPolicyFromString(object.value(QStringLiteral("rawHTMLPolicy")).toString());
    if (!object.value(QStringLiteral("rawHTMLPolicy")).isString() || !policy)
        return std::nullopt;
    result.rawHTMLPolicy = *policy;
    return result;
}

namespace MarkdownCompatibility {

QList<MarkdownCompatibilityProfile> allProfiles()
{
    return {MarkdownCompatibilityProfile::standard, MarkdownCompatibilityProfile::githubFlavored,
            MarkdownCompatibilityProfile::obsidianFriendly, MarkdownCompatibilityProfile::pandocResearch,
            MarkdownCompatibilityProfile::tarvelFull};
}

QString toString(MarkdownCompatibilityProfile profile)
{
    return QString::fromLatin1(kProfileNames[static_cast<int>(profile)]);
}

std::optional<MarkdownCompatibilityProfile> profileFromString(const QString& raw)
{
    for (const auto profile : allProfiles()) {
        if (raw == toString(profile))
            return profile;
    }
    return std::nullopt;
}

QString title(MarkdownCompatibilityProfile profile)
{
    switch (profile) {
    case MarkdownCompatibilityProfile::standard: return QStringLiteral("Standard Markdown");
    case MarkdownCompatibilityProfile::githubFlavored: return QStringLiteral("GitHub-Flavored Markdown");
    case MarkdownCompatibilityProfile::obsidianFriendly: return QStringLiteral("Obsidian-Friendly");
    case MarkdownCompatibilityProfile::pandocResearch: return QStringLiteral("Pandoc / Research");
    case MarkdownCompatibilityProfile::tarvelFull: return QStringLiteral("Tarvel Full");
    }
    return {};
}

QString summary(MarkdownCompatibilityProfile profile)
{
    switch (profile) {
    case MarkdownCompatibilityProfile::standard:
        return QStringLiteral("Conservative CommonMark-style writing. Markdown-adjacent syntax remains literal.");
    case MarkdownCompatibilityProfile::githubFlavored:
        return QStringLiteral("Developer-friendly tables, task lists, autolinks, and strikethrough.");
    case MarkdownCompatibilityProfile::obsidianFriendly:
        return QStringLiteral("Vault-friendly wiki links, aliases, callouts, tags, frontmatter, Mermaid, and math.");
    case MarkdownCompatibilityProfile::pandocResearch:
        return QStringLiteral("Academic writing with citations, footnotes, math, source notes, and export preflight.");
    case MarkdownCompatibilityProfile::tarvelFull:
        return QStringLiteral("Tarvel's default portable Markdown surface with all supported local-first features.");
    }
    return {};
}

MarkdownFeatureSet featureSet(MarkdownCompatibilityProfile profile)
{
    using P = MarkdownCompatibilityProfile;
    const bool github = profile != P::standard;
    const bool obsidian = profile == P::obsidianFriendly || profile == P::tarvelFull;
    const bool shared = obsidian || profile == P::pandocResearch;
    const bool research = profile == P::pandocResearch || profile == P::tarvelFull;
    MarkdownFeatureSet set;
    set.tables = set.taskLists = set.strikethrough = set.autolinks = github;
    set.highlight = true;
    set.wikiLinks = set.wikiAliases = set.obsidianEmbeds = set.obsidianCallouts = set.tags = set.mermaid = obsidian;
    set.frontmatter = set.math = set.footnotes = shared;
    set.pandocCitations = set.sourceNotes = research;
    set.rawHTMLPolicy = github ? RawHTMLPolicy::sanitizeSafe : RawHTMLPolicy::escapeAll;
    set.tarvelProperties = profile == P::tarvelFull;
    return set;
}

QString toString(RawHTMLPolicy policy)
{
    return QString::fromLatin1(kPolicyNames[static_cast<int>(policy)]);
}

std::optional<RawHTMLPolicy> rawHTMLPolicyFromString(const QString& raw)
{
    for (int i = 0; i < 3; ++i) {
        if (raw == QLatin1String(kPolicyNames[i]))
            return static_cast<RawHTMLPolicy>(i);
    }
    return std::nullopt;
}

MarkdownCompatibilityScanResult scanVault(const QString& vaultPath, const std::optional<QStringList>& sampleMarkdownPaths,
                                          bool treeHasBibliography)
{
    constexpr int maxSamples = 24;
    MarkdownCompatibilityScanResult result;
    QStringList samples = sampleMarkdownPaths ? sampleMarkdownPaths->mid(0, maxSamples) : QStringList();
    result.hasBibliography = treeHasBibliography;
    QDirIterator it(vaultPath, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString suffix = info.suffix().toLower();
        if (suffix == QLatin1String("bib") || suffix == QLatin1String("bibtex") || suffix == QLatin1String("csl"))
            result.hasBibliography = true;
        if (info.fileName().compare(QLatin1String("README.md"), Qt::CaseInsensitive) == 0)
            result.hasReadme = true;
        if (!sampleMarkdownPaths && samples.size() < maxSamples && info.isFile()
            && (suffix == QLatin1String("md") || suffix == QLatin1String("markdown")))
            samples.append(info.filePath());
    }
    result.hasObsidianMarker = QFileInfo::exists(vaultPath + QStringLiteral("/.obsidian"));

    static const QRegularExpression citation(QStringLiteral("\\[@[A-Za-z0-9:_./-]+"));
    for (const QString& path : std::as_const(samples)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder(file.readAll());
        if (decoder.hasError())
            continue;
        // Occurrences do not overlap: "[[[" counts once.
        result.wikiLinkCount += static_cast<int>(text.split(QLatin1String("[[")).size() - 1);
        if (!result.hasCitations && citation.match(text).hasMatch())
            result.hasCitations = true;
        if (!result.hasTarvelMetadata
            && (text.contains(QLatin1String("tarvel:")) || text.contains(QLatin1String("Tarvel Attachments"))
                || text.contains(QLatin1String("lenses:"))))
            result.hasTarvelMetadata = true;
    }
    return result;
}

} // namespace MarkdownCompatibility
