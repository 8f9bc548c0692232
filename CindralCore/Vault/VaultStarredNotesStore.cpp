#include "Vault/VaultStarredNotesStore.h"

#include "Markdown/MarkdownLines.h"
#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"
#include "Security/NoteEncryption.h"
#include "Security/Sha256.h"
#include "Vault/AdvisoryFileLock.h"
#include "Vault/AtomicFile.h"
#include "Vault/ExistingFileContents.h"
#include "Vault/FileMove.h"
#include "Vault/PercentEncoding.h"
#include "Vault/VaultPathContainment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <cerrno>

namespace cindral {

namespace {

QString isoDate(const QDateTime& date)
{
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

std::optional<QDateTime> parsedDate(const QJsonValue& value)
{
    static const auto form = IcuRegex::compile(
        QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}(Z|[+-][0-9]{2}:[0-9]{2})$"));
    if (!value.isString() || !form || !form->contains(value.toString()))
        return std::nullopt;
    const QDateTime date = QDateTime::fromString(value.toString(), Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    return date.toUTC();
}

} // namespace

QJsonObject VaultStarredNoteRecord::toJson() const
{
    QJsonObject object{
        {QStringLiteral("id"), id},
        {QStringLiteral("vaultID"), vaultID},
        {QStringLiteral("relativePath"), relativePath},
        {QStringLiteral("title"), title},
        {QStringLiteral("fileKind"), fileKind},
        {QStringLiteral("starredAt"), isoDate(starredAt)},
        {QStringLiteral("updatedAt"), isoDate(updatedAt)},
        {QStringLiteral("lastKnownHash"), lastKnownHash},
        {QStringLiteral("lastKnownPath"), lastKnownPath},
    };
    if (fileSystemBookmarkData)
        object.insert(QStringLiteral("fileSystemBookmarkData"), QString::fromLatin1(fileSystemBookmarkData->toBase64()));
    return object;
}

std::optional<VaultStarredNoteRecord> VaultStarredNoteRecord::fromJson(const QJsonObject& object)
{
    VaultStarredNoteRecord record;
    const std::pair<const char*, QString*> strings[] = {
        {"id", &record.id},
        {"vaultID", &record.vaultID},
        {"relativePath", &record.relativePath},
        {"title", &record.title},
        {"fileKind", &record.fileKind},
        {"lastKnownHash", &record.lastKnownHash},
        {"lastKnownPath", &record.lastKnownPath},
    };
    for (const auto& [key, field] : strings) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (!value.isString())
            return std::nullopt;
        *field = value.toString();
    }
    const auto starred = parsedDate(object.value(QStringLiteral("starredAt")));
    const auto updated = parsedDate(object.value(QStringLiteral("updatedAt")));
    if (!starred || !updated)
        return std::nullopt;
    record.starredAt = *starred;
    record.updatedAt = *updated;
    if (object.contains(QStringLiteral("fileSystemBookmarkData"))) {
        const QJsonValue value = object.value(QStringLiteral("fileSystemBookmarkData"));
        if (!value.isString())
            return std::nullopt;
        const auto decoded = QByteArray::fromBase64Encoding(value.toString().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return std::nullopt;
        record.fileSystemBookmarkData = *decoded;
    }
    return record;
}

namespace VaultStarredNotesStore {

namespace {

using Kind = StoreError::Kind;

std::unexpected<StoreError> fail(Kind kind, const QString& detail = {})
{
    return std::unexpected(StoreError{kind, detail});
}

QString vaultPath(const QString& vaultRoot)
{
    return PercentEncoding::decodedOrUnchanged(vaultRoot);
}

bool pathsMatch(const QString& a, const QString& b)
{
    return UnicodeText::canonicallyEqual(UnicodeText::lowercased(a), UnicodeText::lowercased(b));
}

QString lowerExtension(const QString& path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? UnicodeText::lowercased(name.mid(dot + 1)) : QString();
}

bool isMarkdownExtension(const QString& path)
{
    const QString ext = lowerExtension(path);
    return ext == QLatin1String("md") || ext == QLatin1String("markdown");
}

QString baseName(const QString& path)
{
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        name.truncate(dot);
    return name;
}

std::optional<QString> readText(const QString& path)
{
    const auto text = ExistingFileContents::forRewrite(path);
    if (!text || !text->has_value())
        return std::nullopt;
    return **text;
}

std::expected<QString, StoreError> validatedNoteURL(const QString& relativePath, const QString& vaultRoot)
{
    const std::optional<QString> url = VaultPathContainment::containedURL(relativePath, vaultRoot);
    if (!url)
        return fail(Kind::PathRejected);
    if (!isMarkdownExtension(*url))
        return fail(Kind::UnsupportedFile);
    if (!QFileInfo::exists(*url))
        return fail(Kind::NoteMissing);
    const std::optional<QString> text = readText(*url);
    if (!text)
        return fail(Kind::UnreadableNote);
    if (NoteEncryption::isEncrypted(*text))
        return fail(Kind::EncryptedNote);
    return *url;
}

enum class FileState { Missing, Valid, Damaged };

std::pair<FileState, QList<VaultStarredNoteRecord>> read(const QString& vaultRoot)
{
    QFile file(metadataURL(vaultRoot));
    if (!file.exists())
        return {FileState::Missing, {}};
    if (!file.open(QIODevice::ReadOnly))
        return {FileState::Damaged, {}};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return {FileState::Damaged, {}};
    QList<VaultStarredNoteRecord> records;
    for (const QJsonValue& value : document.array()) {
        if (!value.isObject())
            return {FileState::Damaged, {}};
        const auto record = VaultStarredNoteRecord::fromJson(value.toObject());
        if (!record)
            return {FileState::Damaged, {}};
        records.append(*record);
    }
    return {FileState::Valid, records};
}

// Keeps a file that could not be read out of the way of the next write, so
// that the stars in it can still be recovered by hand.
std::expected<void, StoreError> setAsideIfDamaged(const QString& vaultRoot)
{
    if (read(vaultRoot).first != FileState::Damaged)
        return {};
    const QString path = metadataURL(vaultRoot);
    for (int n = 1; n < 1000; ++n) {
        const QString aside = path + QStringLiteral(".corrupt") + (n > 1 ? QLatin1Char('-') + QString::number(n) : QString());
        const auto moved = FileMove::moveWithoutReplacing(path, aside);
        if (moved)
            return {};
        if (moved.error().code != EEXIST)
            return fail(Kind::WriteFailed, moved.error().description());
    }
    return fail(Kind::WriteFailed, FileSystemError{path, EEXIST}.description());
}

std::expected<void, StoreError> saveLocked(const QList<VaultStarredNoteRecord>& records, const QString& vaultRoot)
{
    const QString folder = vaultRoot + QStringLiteral("/.tarvel");
    // A ".tarvel" that is a link leading out of the vault must not carry the write elsewhere.
    if (!VaultPathContainment::contains(metadataURL(vaultRoot), vaultRoot, false))
        return fail(Kind::WriteFailed, FileSystemError{metadataURL(vaultRoot), EXDEV}.description());
    if (!QDir().mkpath(folder))
        return fail(Kind::WriteFailed, FileSystemError{folder, EACCES}.description());
    if (const auto aside = setAsideIfDamaged(vaultRoot); !aside)
        return aside;
    QJsonArray array;
    for (const VaultStarredNoteRecord& record : records)
        array.append(record.toJson());
    if (const auto written = AtomicFile::write(metadataURL(vaultRoot), QJsonDocument(array).toJson(QJsonDocument::Indented));
        !written)
        return fail(Kind::WriteFailed, written.error().description());
    return {};
}

} // namespace

QString metadataURL(const QString& vaultRoot)
{
    return vaultRoot + QStringLiteral("/.tarvel/starred.json");
}

QList<VaultStarredNoteRecord> load(const QString& vaultRoot)
{
    return read(vaultRoot).second;
}

std::expected<void, StoreError> save(const QList<VaultStarredNoteRecord>& records, const QString& vaultRoot)
{
    const AdvisoryFileLock lock(metadataURL(vaultRoot));
    return saveLocked(records, vaultRoot);
}

QList<VaultStarredNoteRecord> visibleRecords(const QString& vaultRoot)
{
    QList<VaultStarredNoteRecord> visible;
    for (const VaultStarredNoteRecord& record : load(vaultRoot)) {
        const QString rel = PercentEncoding::decodedOrUnchanged(record.relativePath);
        if (rel.isEmpty() || rel.startsWith(QLatin1Char('/')) || rel.contains(QChar(0)))
            continue;
        const QString candidate = VaultPathContainment::standardized(vaultRoot + QLatin1Char('/') + rel);
        if (!VaultPathContainment::contains(candidate, vaultRoot, false) || !isMarkdownExtension(candidate))
            continue;
        const std::optional<QString> text = readText(candidate);
        if (!text || NoteEncryption::isEncrypted(*text))
            continue;
        visible.append(record);
    }
    return visible;
}

std::expected<std::optional<VaultStarredNoteRecord>, StoreError> toggle(const QString& relativePath,
                                                                        const std::optional<QString>& title,
                                                                        const QString& vaultRoot, const QDateTime& now)
{
    const auto url = validatedNoteURL(relativePath, vaultRoot);
    if (!url)
        return std::unexpected(url.error());
    const AdvisoryFileLock lock(metadataURL(vaultRoot));
    QList<VaultStarredNoteRecord> records = load(vaultRoot);
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (pathsMatch(records.at(i).relativePath, relativePath)) {
            records.removeAt(i);
            if (const auto saved = saveLocked(records, vaultRoot); !saved)
                return std::unexpected(saved.error());
            return std::optional<VaultStarredNoteRecord>();
        }
    }
    const std::optional<QString> text = readText(*url);
    if (!text)
        return fail(Kind::UnreadableNote);
    const QString given = title ? UnicodeText::trimmedWhitespaceAndNewlines(*title) : QString();
    VaultStarredNoteRecord record;
    record.id = vaultPath(vaultRoot) + QStringLiteral("::") + relativePath;
    record.vaultID = vaultPath(vaultRoot);
    record.relativePath = relativePath;
    record.title = !given.isEmpty() ? given : headingTitle(*text).value_or(baseName(*url));
    record.fileKind = QStringLiteral("markdown");
    record.starredAt = now.toUTC();
    record.updatedAt = now.toUTC();
    record.lastKnownHash = Sha256::hexDigest(*text);
    record.lastKnownPath = *url;
    records.prepend(record);
    if (const auto saved = saveLocked(records, vaultRoot); !saved)
        return std::unexpected(saved.error());
    return std::optional<VaultStarredNoteRecord>(record);
}

std::expected<void, StoreError> moveRecord(const QString& from, const QString& to, const QString& vaultRoot,
                                           const QDateTime& now)
{
    const AdvisoryFileLock lock(metadataURL(vaultRoot));
    QList<VaultStarredNoteRecord> records = load(vaultRoot);
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&](const VaultStarredNoteRecord& r) { return pathsMatch(r.relativePath, from); });
    if (found == records.end())
        return {};
    const auto url = validatedNoteURL(to, vaultRoot);
    if (!url)
        return std::unexpected(url.error());
    const std::optional<QString> text = readText(*url);
    if (!text)
        return fail(Kind::UnreadableNote);
    found->id = vaultPath(vaultRoot) + QStringLiteral("::") + to;
    found->vaultID = vaultPath(vaultRoot);
    found->relativePath = to;
    found->fileSystemBookmarkData.reset();
    found->title = headingTitle(*text).value_or(baseName(*url));
    found->updatedAt = now.toUTC();
    found->lastKnownHash = Sha256::hexDigest(*text);
    found->lastKnownPath = *url;
    return saveLocked(records, vaultRoot);
}

std::expected<void, StoreError> removeRecord(const QString& relativePath, const QString& vaultRoot)
{
    const AdvisoryFileLock lock(metadataURL(vaultRoot));
    const QList<VaultStarredNoteRecord> records = load(vaultRoot);
    QList<VaultStarredNoteRecord> kept;
    for (const VaultStarredNoteRecord& record : records) {
        if (!pathsMatch(record.relativePath, relativePath))
            kept.append(record);
    }
    if (kept.size() == records.size())
        return {};
    return saveLocked(kept, vaultRoot);
}

std::optional<QString> headingTitle(const QString& text)
{
    for (const QString& line : MarkdownLines::split(text)) {
        const QString trimmed = UnicodeText::trimmedWhitespace(line);
        if (trimmed.isEmpty())
            continue;
        if (!trimmed.startsWith(QLatin1String("# ")))
            return std::nullopt;
        const QString title = UnicodeText::trimmedWhitespace(trimmed.mid(2));
        if (title.isEmpty())
            return std::nullopt;
        return title;
    }
    return std::nullopt;
}

} // namespace VaultStarredNotesStore

} // namespace cindral
