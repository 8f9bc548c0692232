#include "Intelligence/TextIntelligence.h"

#include "Capture/SmartTagDetector.h"
#include "Markdown/MarkdownTableOfContents.h"
#include "Meetings/MeetingTranscriptCorpus.h"
#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"
#include "Vault/WikiLinkParser.h"

#include <QHash>

#include <unicode/uchar.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace cindral::TextIntelligence {

namespace {

using Regex = std::shared_ptr<const IcuRegex>;

struct Patterns {
    std::vector<Regex> noise;
    Regex conceptPattern;
    Regex wikiLink;

    Patterns()
    {
        const QString backtick = QStringLiteral("`");
        const QString fence = backtick.repeated(3);
        const QStringList noiseSources{
            // Frontmatter at the very start, closed by "---" or "...".
            QStringLiteral("\\A---(?:\\r\\n|\\r|\\n)[\\s\\S]*?(?:\\r\\n|\\r|\\n)(?:---|\\.\\.\\.)(?:(?:\\r\\n|\\r|\\n)|\\z)"),
            QStringLiteral("https?://\\S+"),
            QStringLiteral("www\\.[^\\s)]+"),
            fence + QStringLiteral("[\\s\\S]*?") + fence,
            backtick + QStringLiteral("[^") + backtick + QStringLiteral("]*") + backtick,
            QStringLiteral("(?m)^\\s*\\|.*$"),
        };
        for (const QString& source : noiseSources) {
            if (Regex regex = IcuRegex::compile(source))
                noise.push_back(std::move(regex));
        }
        conceptPattern = IcuRegex::compile(QStringLiteral("[^a-z0-9]+"));
        wikiLink = IcuRegex::compile(QStringLiteral("\\[\\[([^\\]\\|#]+)"));
    }
};

const Patterns& patterns()
{
    static const Patterns shared;
    return shared;
}

bool isAlphanumeric(char32_t c)
{
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

bool isDecimalDigit(char32_t c)
{
    return u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER;
}

bool isASCII(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// At least four user-perceived characters; ASCII pieces are counted by length.
bool hasFourCharacters(const QString& piece)
{
    if (piece.size() < 4)
        return false;
    return isASCII(piece) || UnicodeText::graphemeCount(piece) >= 4;
}

bool keepsTerm(const QString& piece, bool hasDigit)
{
    return !hasDigit && hasFourCharacters(piece) && !stopWords().contains(piece);
}

// The first letter upper-case (title case), the rest lower-case.
QString capitalized(const QString& word)
{
    const QList<char32_t> scalars = UnicodeText::scalars(word);
    if (scalars.isEmpty())
        return word;
    const char32_t first = static_cast<char32_t>(u_totitle(static_cast<UChar32>(scalars.first())));
    const qsizetype firstLength = scalars.first() > 0xFFFF ? 2 : 1;
    return QString::fromUcs4(&first, 1) + UnicodeText::lowercased(word.mid(firstLength));
}

struct ConceptTables {
    QHash<QString, int> score;
    QHash<QString, int> entryCount;
    QSet<QString> linked;
    QHash<QString, QString> displayName;

    void offerDisplayName(const QString& key, const QString& candidate)
    {
        const auto existing = displayName.constFind(key);
        if (existing != displayName.cend() && displayQuality(*existing) >= displayQuality(candidate))
            return;
        displayName.insert(key, candidate);
    }
};

} // namespace

const QSet<QString>& stopWords()
{
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const char* word : {
        "about", "after", "again", "also", "and", "are", "because", "been", "but", "can", "could", "did",
        "does", "doing", "done", "for", "from", "have", "having", "how", "into", "just", "like", "more",
        "need", "needs", "not", "now", "our", "out", "over", "really", "that", "then", "there", "this",
        "today", "want", "was", "were", "what", "when", "where", "which", "while", "with", "would", "you",
        "your", "attention", "capture", "captured", "closure", "clusters", "generated", "tarvel", "knowledge",
        "lately", "loop", "loops", "markdown", "mind", "month", "open", "signal", "source", "sources",
        "themes", "thought", "thoughts", "vault", "http", "https", "www", "com", "org", "net", "html", "htm",
        "url", "href", "ref", "note", "notes", "item", "items", "list", "lists", "page", "pages", "content",
        "text", "file", "files", "link", "links", "click", "here", "review", "reviewed", "value", "values",
        "data", "info", "example", "examples", "section", "sections", "title", "used", "using", "uses",
        "draft", "untitled", "video", "image", "images", "thing", "things", "stuff", "point", "points",
        "make", "made", "makes", "take", "time", "times", "way", "ways", "being", "going", "their", "they",
        "them", "will", "well", "idea", "ideas", "task", "tasks", "todo", "follow", "followup", "stress",
        "decision", "decisions", "question", "questions", "answer", "answers",
             })
            set.insert(QString::fromLatin1(word));
        return set;
    }();
    return words;
}

QString conceptKey(const QString& text)
{
    QString key = UnicodeText::lowercased(text);
    if (const Regex& pattern = patterns().conceptPattern)
        key = pattern->replaceAll(key, QStringLiteral(" "));
    return UnicodeText::trimmedWhitespace(key);
}

QStringList terms(const QString& noteText)
{
    QString text = MeetingTranscriptCorpus::partition(noteText).corpusMarkdown;
    for (const Regex& noise : patterns().noise)
        text = noise->replaceAll(text, QStringLiteral(" "));
    text = UnicodeText::lowercased(text);

    QStringList result;
    QString piece;
    bool hasDigit = false;
    auto flush = [&] {
        if (!piece.isEmpty() && keepsTerm(piece, hasDigit))
            result.append(piece);
        piece.clear();
        hasDigit = false;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text.at(i).unicode();
        qsizetype length = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            length = 2;
        }
        if (isAlphanumeric(c)) {
            piece.append(text.constData() + i, length);
            hasDigit = hasDigit || isDecimalDigit(c);
        } else {
            flush();
        }
        i += length - 1;
    }
    flush();
    return result;
}

QStringList wikiLinkTargets(const QString& noteText)
{
    const Regex& wikiLink = patterns().wikiLink;
    if (!wikiLink)
        return {};
    const QString text = MeetingTranscriptCorpus::partition(noteText).corpusMarkdown;
    const QList<TextRange> markers = MarkdownTableOfContents::ranges(text);

    QStringList targets;
    qsizetype markerIndex = 0;
    for (const RegexMatch& match : wikiLink->allMatches(text)) {
        const qsizetype start = match.location();
        const qsizetype end = match.end();
        // Matches and marker ranges both come in text order.
        while (markerIndex < markers.size() && markers[markerIndex].end() <= start)
            ++markerIndex;
        bool onMarker = false;
        for (qsizetype m = markerIndex; m < markers.size() && markers[m].location < end; ++m)
            onMarker = onMarker || markers[m].length > 0;
        if (onMarker)
            continue;

        const QString target = UnicodeText::trimmedWhitespaceAndNewlines(match.captured(text, 1));
        if (target.isEmpty() || WikiLinkParser::isAttachmentReference(target))
            continue;
        const QString name = WikiLinkParser::resolutionName(target);
        if (!name.isEmpty())
            targets.append(name);
    }
    return targets;
}

QSet<QString> conceptKeys(const QString& noteText)
{
    QSet<QString> keys;
    for (const QString& target : wikiLinkTargets(noteText))
        keys.insert(conceptKey(target));
    for (const QString& term : terms(noteText))
        keys.insert(conceptKey(term));
    keys.remove(QString());
    return keys;
}

QStringList topConcepts(const QStringList& noteTexts, int limit)
{
    if (limit <= 0)
        return {};
    ConceptTables tables;
    for (const QString& noteText : noteTexts) {
        QSet<QString> seen;
        for (const QString& target : wikiLinkTargets(noteText)) {
            const QString key = conceptKey(target);
            if (seen.contains(key))
                continue;
            seen.insert(key);
            tables.linked.insert(key);
            if (isNoiseConcept(key))
                continue;
            tables.score[key] += 3;
            tables.entryCount[key] += 1;
            tables.offerDisplayName(key, UnicodeText::trimmedWhitespaceAndNewlines(target));
        }
        for (const QString& term : terms(noteText)) {
            const QString termKey = conceptKey(term);
            if (seen.contains(termKey))
                continue;
            seen.insert(termKey);
            const QString display = capitalized(term);
            const QString key = conceptKey(display);
            if (isNoiseConcept(key))
                continue;
            tables.score[key] += 1;
            tables.entryCount[key] += 1;
            tables.offerDisplayName(key, UnicodeText::trimmedWhitespaceAndNewlines(display));
        }
    }

    QStringList ranked;
    for (auto it = tables.score.cbegin(); it != tables.score.cend(); ++it) {
        if (tables.linked.contains(it.key()) || tables.entryCount.value(it.key()) >= 2)
            ranked.append(it.key());
    }
    // Keys hold only ASCII letters, digits and spaces: UTF-16 order is code-point order.
    std::sort(ranked.begin(), ranked.end(), [&](const QString& a, const QString& b) {
        const int scoreA = tables.score.value(a);
        const int scoreB = tables.score.value(b);
        if (scoreA != scoreB)
            return scoreA > scoreB;
        return a < b;
    });
    QStringList names;
    for (qsizetype i = 0; i < ranked.size() && i < limit; ++i)
        names.append(tables.displayName.value(ranked[i]));
    return names;
}

QStringList topTerms(const QList<TaggedText>& entries, int limit)
{
    if (limit <= 0)
        return {};
    QHash<QString, int> counts;
    for (const TaggedText& entry : entries) {
        const MeetingTranscriptPartition partition = MeetingTranscriptCorpus::partition(entry.text);
        const bool reduced = partition.derivedMarkdown || partition.transcriptMarkdown;
        const QString& text = reduced ? partition.corpusMarkdown : entry.text;
        const QList<EntryTag> tags = reduced ? SmartTagDetector::tags(text) : entry.tags;
        for (const EntryTag tag : tags)
            counts[EntryTags::rawValue(tag)] += 2;
        for (const QString& term : terms(text))
            counts[term] += 1;
    }

    struct Ranked {
        QString key;
        QList<char32_t> order; // composed scalars: ties sort by code point
        int count = 0;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(static_cast<size_t>(counts.size()));
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        ranked.push_back(Ranked{it.key(), UnicodeText::scalars(UnicodeText::nfc(it.key())), it.value()});
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.count != b.count)
            return a.count > b.count;
        return std::lexicographical_compare(a.order.cbegin(), a.order.cend(), b.order.cbegin(), b.order.cend());
    });
    QStringList keys;
    for (size_t i = 0; i < ranked.size() && i < static_cast<size_t>(limit); ++i)
        keys.append(ranked[i].key);
    return keys;
}

bool isNoiseConcept(const QString& key)
{
    if (UnicodeText::graphemeCount(key) < 3)
        return true;
    const QStringList pieces = key.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return true;
    if (pieces.size() == 1)
        return UnicodeText::graphemeCount(pieces.first()) < 4 || stopWords().contains(pieces.first());
    return std::all_of(pieces.cbegin(), pieces.cend(), [](const QString& piece) { return stopWords().contains(piece); });
}

int displayQuality(const QString& displayName)
{
    int quality = displayName.contains(QLatin1Char(' ')) ? 4 : 0;
    const QList<char32_t> scalars = UnicodeText::scalars(displayName);
    if (std::any_of(scalars.cbegin(), scalars.cend(), [](char32_t c) { return u_isUUppercase(static_cast<UChar32>(c)); }))
        quality += 2;
    quality += static_cast<int>(std::min<qsizetype>(UnicodeText::graphemeCount(displayName) / 12, 2));
    return quality;
}

} // namespace cindral::TextIntelligence
