#include "Vault/MarkdownFileRelocation.h"

#include "Notes/FrontmatterParser.h"
#include "Platform/IcuRegex.h"
#include "Research/MarkdownLinkScanner.h"
#include "Security/NoteEncryption.h"
#include "Vault/PercentEncoding.h"
#include "Vault/VaultAttachmentResolver.h"
#include "Vault/VaultPathContainment.h"

#include <QFile>

#include <algorithm>
#include <sys/stat.h>

namespace cindral {

namespace {

QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

bool entryExists(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

// The index of the first "#" or "?" not escaped by a backslash, or -1.
qsizetype suffixStart(const QString& target)
{
    for (qsizetype i = 0; i < target.size(); ++i) {
        const QChar c = target.at(i);
        if (c == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('#') || c == QLatin1Char('?'))
            return i;
    }
    return -1;
}

} // namespace

MarkdownFileRelocation::MarkdownFileRelocation(const QString& source, const QString& destination, const QString& vault,
                                               bool sourceMoves)
    : m_source(VaultPathContainment::canonical(source))
    , m_destination(VaultPathContainment::canonical(destination))
    , m_vault(VaultPathContainment::canonical(vault))
    , m_sourceMoves(sourceMoves)
{
}

MarkdownFileRelocation::Result MarkdownFileRelocation::rewrite(const QString& text)
{
    if (const auto cached = m_rewrittenDocuments.constFind(text); cached != m_rewrittenDocuments.constEnd())
        return cached.value();
    if (NoteEncryption::isEncrypted(text) || folderOf(m_source) == folderOf(m_destination))
        return Result{text, {}};

    const QString body = FrontmatterParser::strippingFrontmatter(text);
    const qsizetype prefixLength = text.size() - body.size();
    Result result;
    result.text = text.left(prefixLength);
    qsizetype copied = 0;
    for (const MarkdownLinkScanner::Occurrence& occurrence : MarkdownLinkScanner::record(body).occurrences) {
        if (occurrence.isWikiLink || occurrence.range.location < copied)
            continue;
        const QString relocated = relocatedTarget(occurrence.target);
        if (relocated == occurrence.target)
            continue;
        result.text += QStringView(body).mid(copied, occurrence.range.location - copied);
        result.text += relocated;
        copied = occurrence.range.end();
        result.replacements.append(
            {TextRange{prefixLength + occurrence.range.location, occurrence.range.length}, relocated});
    }
    result.text += QStringView(body).mid(copied);
    std::stable_sort(result.replacements.begin(), result.replacements.end(),
                     [](const Replacement& a, const Replacement& b) { return a.range.location < b.range.location; });
    m_rewrittenDocuments.insert(text, result);
    return result;
}

QString MarkdownFileRelocation::relocatedTarget(const QString& target)
{
    if (const auto cached = m_targets.constFind(target); cached != m_targets.constEnd())
        return cached.value();
    const auto remember = [&](const QString& relocated) {
        m_targets.insert(target, relocated);
        return relocated;
    };

    static const auto scheme = IcuRegex::compile(QStringLiteral("^[a-zA-Z][a-zA-Z0-9+.-]*:"));
    if (target.isEmpty() || target.startsWith(QLatin1Char('#')) || target.startsWith(QLatin1Char('/'))
        || (scheme && scheme->contains(target)))
        return remember(target);

    const qsizetype split = suffixStart(target);
    const QString rawPath = split >= 0 ? target.left(split) : target;
    const QString suffix = split >= 0 ? target.mid(split) : QString();
    static const auto escapes = IcuRegex::compile(QStringLiteral("\\\\([[:punct:] ])"));
    const QString unescaped = escapes ? escapes->replaceAll(rawPath, QStringLiteral("$1")) : rawPath;
    const QString decoded = PercentEncoding::decodedOrUnchanged(unescaped);
    if (decoded.isEmpty() || decoded.startsWith(QLatin1Char('/')))
        return remember(target);

    const QString sourceFolder = folderOf(m_source);
    const QString r0 = VaultPathContainment::canonical(sourceFolder + QLatin1Char('/') + decoded);
    QString file;
    if (r0 == m_source) {
        file = m_sourceMoves ? m_destination : m_source;
    } else {
        std::optional<QString> found;
        for (const QString& base : {sourceFolder, m_vault}) {
            const QString candidate = VaultPathContainment::standardized(base + QLatin1Char('/') + decoded);
            if (VaultPathContainment::contains(candidate, m_vault, true) && entryExists(candidate)) {
                found = candidate;
                break;
            }
        }
        if (!found && !decoded.contains(QLatin1Char('/')))
            found = VaultAttachmentResolver::findFileByName(decoded, m_vault, VaultAttachmentResolver::defaultFileEnumerationCap);
        file = found ? VaultPathContainment::canonical(*found) : r0;
    }
    if (!VaultPathContainment::contains(file, m_vault, false))
        return remember(target);

    const QStringList from = VaultPathContainment::components(folderOf(m_destination));
    const QStringList to = VaultPathContainment::components(file);
    qsizetype common = 0;
    while (common < from.size() && common < to.size() && from.at(common) == to.at(common))
        ++common;
    QStringList parts;
    for (qsizetype i = common; i < from.size(); ++i)
        parts.append(QStringLiteral(".."));
    parts.append(to.mid(common));
    const QString path = parts.join(QLatin1Char('/'));
    const QString encoded = QString::fromLatin1(path.toUtf8().toPercentEncoding("!$&'*+,/:;=@"));
    return remember(encoded + suffix);
}

TextRange MarkdownFileRelocation::Result::mapping(const TextRange& range) const
{
    const auto map = [this](qsizetype x) {
        qsizetype shift = 0;
        for (const Replacement& r : replacements) {
            if (r.range.location > x)
                break;
            if (x < r.range.end())
                return shift + r.range.location + std::min<qsizetype>(r.text.size(), x - r.range.location);
            shift += r.text.size() - r.range.length;
        }
        return std::clamp<qsizetype>(x + shift, 0, text.size());
    };
    const qsizetype start = map(range.location);
    const qsizetype end = map(range.location + range.length);
    return TextRange{start, std::max<qsizetype>(0, end - start)};
}

} // namespace cindral
