#include "Vault/VaultFileCatalog.h"

#include "Markdown/MarkdownImageReferences.h"
#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"
#include "Vault/PercentEncoding.h"
#include "Vault/VaultAttachmentResolver.h"
#include "Vault/VaultFileOperations.h"
#include "Vault/VaultPathContainment.h"
#include "Vault/WikiLinkParser.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <sys/stat.h>

namespace cindral::VaultFileCatalog {

namespace {

QString extensionOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 && dot < name.size() - 1 ? name.mid(dot + 1) : QString();
}

bool isPackageName(const QString& name)
{
    const QString ext = UnicodeText::lowercased(extensionOf(name));
    return ext == QLatin1String("key") || ext == QLatin1String("pages") || ext == QLatin1String("numbers");
}

qint64 sizeOf(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    return qint64(st.st_size);
}

bool entryExists(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

QString trimmedCandidate(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto strip = [](QChar c) {
        return UnicodeText::isWhitespaceOrNewline(c.unicode()) || c == QLatin1Char('<') || c == QLatin1Char('>')
            || c == QLatin1Char('"');
    };
    while (begin < end && strip(text.at(begin)))
        ++begin;
    while (end > begin && strip(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

QString toString(Kind kind)
{
    switch (kind) {
    case Kind::markdown: return QStringLiteral("markdown");
    case Kind::pdf: return QStringLiteral("pdf");
    case Kind::word: return QStringLiteral("word");
    case Kind::canvas: return QStringLiteral("canvas");
    case Kind::other: return QStringLiteral("other");
    case Kind::attachment: return QStringLiteral("attachment");
    }
    return {};
}

std::optional<Kind> kindFromString(const QString& raw)
{
    for (Kind k : {Kind::markdown, Kind::pdf, Kind::word, Kind::canvas, Kind::other, Kind::attachment}) {
        if (toString(k) == raw)
            return k;
    }
    return std::nullopt;
}

QJsonObject File::toJson() const
{
    return QJsonObject{
        {QStringLiteral("relativePath"), relativePath},
        {QStringLiteral("name"), name},
        {QStringLiteral("kind"), toString(kind)},
        {QStringLiteral("byteLength"), byteLength},
    };
}

std::optional<File> File::fromJson(const QJsonObject& object)
{
    const QJsonValue path = object.value(QStringLiteral("relativePath"));
    const QJsonValue name = object.value(QStringLiteral("name"));
    const QJsonValue kind = object.value(QStringLiteral("kind"));
    const QJsonValue length = object.value(QStringLiteral("byteLength"));
    if (!path.isString() || !name.isString() || !kind.isString() || !length.isDouble())
        return std::nullopt;
    const double bytes = length.toDouble();
    if (bytes != double(qint64(bytes)))
        return std::nullopt;
    const std::optional<Kind> parsed = kindFromString(kind.toString());
    if (!parsed)
        return std::nullopt;
    return File{path.toString(), name.toString(), *parsed, qint64(bytes)};
}

std::optional<Kind> kind(const QString& extension)
{
    const QString ext = UnicodeText::lowercased(extension);
    if (ext == QLatin1String("md") || ext == QLatin1String("markdown"))
        return Kind::markdown;
    if (ext == QLatin1String("pdf"))
        return Kind::pdf;
    if (ext == QLatin1String("doc") || ext == QLatin1String("docx"))
        return Kind::word;
    if (ext == QLatin1String("canvas"))
        return Kind::canvas;
    return std::nullopt;
}

QList<File> documents(const QString& vaultRoot, int cap)
{
    QList<File> files;
    if (!QFileInfo(vaultRoot).isDir())
        return files;
    int visited = 0;
    QStringList pending{vaultRoot};
    bool stop = false;
    while (!pending.isEmpty() && !stop) {
        const QString folder = pending.takeFirst();
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        QStringList subfolders;
        for (const QFileInfo& entry : entries) {
            if (entry.fileName().startsWith(QLatin1Char('.')))
                continue;
            if (visited + 1 > cap) {
                stop = true;
                break;
            }
            ++visited;
            const QString name = entry.fileName();
            const QString path = folder + QLatin1Char('/') + name;
            const Kind fileKind = kind(extensionOf(name)).value_or(Kind::other);
            const bool isLink = entry.isSymLink();
            const bool isFolder = !isLink && entry.isDir();
            const bool isRegular = !isLink && entry.isFile();
            const bool isPackage = isFolder && isPackageName(name);
            if (isFolder && !isPackage)
                subfolders.append(path);
            if (fileKind == Kind::markdown || !VaultPathContainment::contains(path, vaultRoot, false))
                continue;
            if (!isRegular && !isPackage)
                continue;
            files.append({VaultFileOperations::relativePath(path, vaultRoot), name, fileKind,
                          isRegular ? entry.size() : 0});
        }
        pending = subfolders + pending;
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(files.begin(), files.end(),
                     [&](const File& a, const File& b) { return collator.compare(a.relativePath, b.relativePath) < 0; });
    return files;
}

QList<File> attachments(const QString& markdown, const QString& noteRelativePath, const QString& vaultRoot)
{
    const QString notePath = vaultRoot + QLatin1Char('/') + noteRelativePath;
    const QString noteFolder = notePath.left(notePath.lastIndexOf(QLatin1Char('/')));

    QStringList candidates = MarkdownImageReferences::imageTargets(markdown);
    for (const WikiLink& link : WikiLinkParser::links(markdown)) {
        const QString name = link.noteName();
        if (WikiLinkParser::isAttachmentReference(name))
            candidates.append(name);
    }
    static const auto markdownLink = IcuRegex::compile(QStringLiteral("(?<!!)\\[[^\\]\\n]*\\]\\(([^)\\n]+)\\)"));
    if (markdownLink) {
        for (const RegexMatch& match : markdownLink->allMatches(markdown)) {
            QString destination = UnicodeText::trimmedWhitespace(match.captured(markdown, 1));
            if (const qsizetype title = destination.indexOf(QLatin1String(" \"")); title >= 0)
                destination.truncate(title);
            candidates.append(destination);
        }
    }

    QList<File> files;
    QSet<QString> listed;
    for (const QString& candidate : std::as_const(candidates)) {
        QString reference = trimmedCandidate(candidate);
        if (const qsizetype bar = reference.indexOf(QLatin1Char('|')); bar >= 0)
            reference.truncate(bar);
        if (const qsizetype hash = reference.indexOf(QLatin1Char('#')); hash >= 0)
            reference.truncate(hash);
        reference = PercentEncoding::decodedOrUnchanged(reference);
        if (reference.isEmpty())
            continue;
        std::optional<QString> found;
        for (const QString& base : {noteFolder, vaultRoot}) {
            const QString path = VaultPathContainment::standardized(base + QLatin1Char('/') + reference);
            if (VaultPathContainment::contains(path, vaultRoot, true) && entryExists(path)) {
                found = path;
                break;
            }
        }
        if (!found && !reference.contains(QLatin1Char('/')))
            found = VaultAttachmentResolver::findFileByName(reference, vaultRoot,
                                                            VaultAttachmentResolver::defaultFileEnumerationCap);
        if (!found)
            continue;
        const QString relative = VaultFileOperations::relativePath(*found, vaultRoot);
        const QString key = UnicodeText::lowercased(relative);
        if (listed.contains(key))
            continue;
        listed.insert(key);
        const QString name = found->mid(found->lastIndexOf(QLatin1Char('/')) + 1);
        files.append({relative, name, kind(extensionOf(name)).value_or(Kind::attachment), sizeOf(*found)});
    }
    return files;
}

} // namespace cindral::VaultFileCatalog
