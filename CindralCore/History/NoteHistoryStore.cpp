#include "History/NoteHistoryStore.h"

#include "History/HistoryJson.h"
#include "History/NoteHistoryProcessState.h"
#include "History/TrustLedger.h"
#include "Platform/UnicodeText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QUuid>

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>

namespace cindral {

namespace NoteHistoryProcessState {

QRecursiveMutex& historyLock()
{
    static QRecursiveMutex lock;
    return lock;
}

Tokens& operationTokens()
{
    static Tokens tokens;
    return tokens;
}

QHash<QString, QString>& lastSnapshotIDByWriter()
{
    static QHash<QString, QString> table;
    return table;
}

} // namespace NoteHistoryProcessState

const QString NoteHistoryStore::quarantineFolderName = QStringLiteral("quarantine");
const QString NoteHistoryStore::lockTombstoneFileName = QStringLiteral("locked.tombstone");
const QString NoteHistoryStore::lockTombstoneText = QStringLiteral(
    "Tarvel: this note is locked. Its plaintext version history was deleted, and no new versions are recorded until "
    "it is unlocked.\n");

const NoteHistoryRetentionPolicy& NoteHistoryRetentionPolicy::defaultPolicy()
{
    static const NoteHistoryRetentionPolicy policy;
    return policy;
}

namespace {

const QString manifestFileName = QStringLiteral("manifest.json");

qint64 idMilliseconds(const QString& id)
{
    const qsizetype dash = id.indexOf(QLatin1Char('-'));
    if (dash <= 0)
        return 0;
    bool ok = false;
    const qint64 value = id.left(dash).toLongLong(&ok, 10);
    return ok ? value : 0;
}

bool isHexDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')))
            return false;
    }
    return true;
}

bool isDecimalDigits(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<int> probeSchemaVersion(const QByteArray& bytes)
{
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (!doc.isObject())
        return std::nullopt;
    const QJsonValue v = doc.object().value(QStringLiteral("schemaVersion"));
    if (!v.isDouble() || v.toDouble() != std::floor(v.toDouble()))
        return std::nullopt;
    return static_cast<int>(v.toDouble());
}

std::optional<NoteHistoryStore::Manifest> decodeManifest(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return NoteHistoryStore::Manifest::fromJson(doc.object());
}

std::optional<QByteArray> readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace

// ---------------------------------------------------------------- manifest

QJsonObject NoteHistoryStore::Manifest::toJson() const
{
    QJsonObject o = extraFields;
    QJsonArray list;
    for (const NoteHistorySnapshot& s : snapshots)
        list.append(s.toJson());
    o.insert(QStringLiteral("schemaVersion"), schemaVersion);
    o.insert(QStringLiteral("relativePath"), relativePath);
    o.insert(QStringLiteral("snapshots"), list);
    return o;
}

std::optional<NoteHistoryStore::Manifest> NoteHistoryStore::Manifest::fromJson(const QJsonObject& o)
{
    const QJsonValue version = o.value(QStringLiteral("schemaVersion"));
    const QJsonValue path = o.value(QStringLiteral("relativePath"));
    const QJsonValue list = o.value(QStringLiteral("snapshots"));
    if (!version.isDouble() || version.toDouble() != std::floor(version.toDouble()) || !path.isString() || !list.isArray())
        return std::nullopt;
    Manifest m;
    m.schemaVersion = static_cast<int>(version.toDouble());
    m.relativePath = path.toString();
    for (const QJsonValue& entry : list.toArray()) {
        if (!entry.isObject())
            return std::nullopt;
        auto snapshot = NoteHistorySnapshot::fromJson(entry.toObject());
        if (!snapshot)
            return std::nullopt;
        m.snapshots.append(std::move(*snapshot));
    }
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (it.key() != QLatin1String("schemaVersion") && it.key() != QLatin1String("relativePath")
            && it.key() != QLatin1String("snapshots"))
            m.extraFields.insert(it.key(), it.value());
    }
    return m;
}

// ---------------------------------------------------------------- store

NoteHistoryStore::NoteHistoryStore(QString historyRoot, Options options)
    : m_historyRoot(std::move(historyRoot))
    , m_options(std::move(options))
{
    if (!m_options.now)
        m_options.now = [] { return QDateTime::currentDateTimeUtc(); };
    if (m_options.writerID.isEmpty())
        m_options.writerID = processWriterID();
    if (!m_options.fileAvailability)
        m_options.fileAvailability = &NoteHistoryStore::defaultFileAvailability;
    if (!m_options.manifestVersions)
        m_options.manifestVersions = std::make_shared<SystemNoteHistoryManifestVersionSource>();
    if (!m_options.isStaleLocalCopy)
        m_options.isStaleLocalCopy = &NoteHistoryStore::defaultStaleLocalCopyCheck;
}

std::expected<NoteHistoryStore, NoteHistoryError> NoteHistoryStore::create(const QString& historyRoot)
{
    return create(historyRoot, Options{});
}

std::expected<NoteHistoryStore, NoteHistoryError> NoteHistoryStore::create(const QString& historyRoot, Options options)
{
    if (!QDir().mkpath(historyRoot))
        return std::unexpected(NoteHistoryError::fileSystem(QStringLiteral("Could not create ") + historyRoot));
    return NoteHistoryStore(QDir::cleanPath(historyRoot), std::move(options));
}

QDateTime NoteHistoryStore::now() const
{
    return m_options.now().toUTC();
}

const QString& NoteHistoryStore::processWriterID()
{
    static const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    return id;
}

QString NoteHistoryStore::historyFolderName(const QString& relativePath)
{
    const QStringList pieces = relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString last = pieces.isEmpty() ? relativePath : pieces.last();
    QString readable;
    int taken = 0;
    for (const char32_t scalar : UnicodeText::scalars(last)) {
        if (taken++ == 40)
            break;
        const uint32_t mask = U_GET_GC_MASK(static_cast<UChar32>(scalar));
        if (mask & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK))
            readable += QString::fromUcs4(&scalar, 1);
        else
            readable += QLatin1Char('-');
    }
    quint64 hash = 0xcbf29ce484222325ULL;
    for (const char byte : relativePath.toUtf8()) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3ULL;
    }
    return readable + QLatin1Char('-') + QString::number(hash, 16);
}

QString NoteHistoryStore::historyFolder(const QString& relativePath) const
{
    return QDir(m_historyRoot).filePath(historyFolderName(relativePath));
}

QString NoteHistoryStore::makeSnapshotID(const QDateTime& date)
{
    const double seconds = static_cast<double>(date.toMSecsSinceEpoch()) / 1000.0;
    const qint64 milliseconds = static_cast<qint64>(std::llround(seconds * 1000.0));
    const quint32 random = QRandomGenerator::system()->bounded(0xFFFFFFFFu);
    return QString::number(milliseconds) + QLatin1Char('-') + QString::number(random, 16);
}

QList<NoteHistorySnapshot> NoteHistoryStore::sortedSnapshots(const QList<NoteHistorySnapshot>& snapshots)
{
    QList<NoteHistorySnapshot> sorted = snapshots;
    std::stable_sort(sorted.begin(), sorted.end(), [](const NoteHistorySnapshot& a, const NoteHistorySnapshot& b) {
        if (a.timestamp != b.timestamp)
            return a.timestamp < b.timestamp;
        return idMilliseconds(a.id) < idMilliseconds(b.id);
    });
    return sorted;
}

bool NoteHistoryStore::lockTombstoneExists(const QString& folder)
{
    const QDir dir(folder);
    return QFileInfo::exists(dir.filePath(lockTombstoneFileName))
        || QFileInfo::exists(dir.filePath(QLatin1Char('.') + lockTombstoneFileName + QStringLiteral(".icloud")));
}

std::expected<void, QString> NoteHistoryStore::writeManifest(const Manifest& manifest, const QString& folder)
{
    const QByteArray bytes = QJsonDocument(manifest.toJson()).toJson(QJsonDocument::Indented);
    QString error;
    if (!HistoryJson::writeAtomically(QDir(folder).filePath(manifestFileName), bytes, &error))
        return std::unexpected(error);
    return {};
}

std::optional<NoteHistoryUnavailableReason> NoteHistoryStore::defaultFileAvailability(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        const QString placeholder = info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".icloud"));
        if (QFileInfo::exists(placeholder))
            return NoteHistoryUnavailableReason::notDownloaded();
    }
    return std::nullopt;
}

bool NoteHistoryStore::defaultStaleLocalCopyCheck(const QString&)
{
    // Local files here are never out-of-date copies of a cloud item.
    return false;
}

QString NoteHistoryStore::tokenKey(const QString& relativePath) const
{
    return QDir::cleanPath(m_historyRoot) + QChar(0) + relativePath;
}

QString NoteHistoryStore::writerKey(const QString& relativePath) const
{
    return tokenKey(relativePath) + QChar(0) + m_options.writerID;
}

quint64 NoteHistoryStore::operationToken(const QString& relativePath) const
{
    return operationToken(m_historyRoot, relativePath);
}

quint64 NoteHistoryStore::operationToken(const QString& historyRoot, const QString& relativePath)
{
    auto& tokens = NoteHistoryProcessState::operationTokens();
    QMutexLocker locker(&tokens.lock);
    return tokens.counters.value(QDir::cleanPath(historyRoot) + QChar(0) + relativePath, 0);
}

void NoteHistoryStore::invalidateOperations(const QString& key)
{
    auto& tokens = NoteHistoryProcessState::operationTokens();
    QMutexLocker locker(&tokens.lock);
    tokens.counters[key] += 1;
}

std::optional<QString> NoteHistoryStore::readContentFile(const QString& folder, const NoteHistorySnapshot& snapshot) const
{
    if (!snapshot.hasPlainContentFile())
        return std::nullopt;
    const auto bytes = readBytes(QDir(folder).filePath(snapshot.contentFile));
    if (!bytes)
        return std::nullopt;
    return UnicodeText::decodeUtf8(*bytes);
}

// ---------------------------------------------------------------- loading

NoteHistoryStore::ManifestLoad NoteHistoryStore::loadPrimaryManifest(const QString& folder) const
{
    const QString path = QDir(folder).filePath(manifestFileName);
    if (auto reason = m_options.fileAvailability(path))
        return *reason;
    if (!QFileInfo::exists(path))
        return Missing{};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return NoteHistoryUnavailableReason::unreadable(file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return NoteHistoryUnavailableReason::unreadable(file.errorString());
    if (const auto version = probeSchemaVersion(bytes); version && *version > schemaVersion)
        return NoteHistoryUnavailableReason::newerSchema(*version);
    if (auto manifest = decodeManifest(bytes))
        return *manifest;
    if (auto moved = quarantineManifest(path, folder); !moved)
        return NoteHistoryUnavailableReason::unreadable(QStringLiteral("corrupt manifest could not be quarantined: ")
                                                        + moved.error());
    return Missing{};
}

QStringList NoteHistoryStore::manifestConflictCopies(const QString& folder)
{
    QStringList names;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort)) {
        const QString lower = name.toLower();
        if (name != manifestFileName && !name.startsWith(QLatin1Char('.')) && lower.startsWith(QLatin1String("manifest"))
            && lower.endsWith(QLatin1String(".json")))
            names.append(name);
    }
    std::sort(names.begin(), names.end());
    QStringList paths;
    for (const QString& name : names)
        paths.append(dir.filePath(name));
    return paths;
}

std::expected<void, QString> NoteHistoryStore::quarantineManifest(const QString& path, const QString& folder) const
{
    const QString quarantine = QDir(folder).filePath(quarantineFolderName);
    if (!QDir().mkpath(quarantine) || !QFileInfo(quarantine).isDir())
        return std::unexpected(QStringLiteral("could not create ") + quarantine);
    const QString stamp = now().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString target = QDir(quarantine).filePath(QStringLiteral("manifest-") + stamp + QStringLiteral(".json"));
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = QDir(quarantine).filePath(QStringLiteral("manifest-%1-%2.json").arg(stamp).arg(n));
    if (!QFile::rename(path, target))
        return std::unexpected(QStringLiteral("could not move %1 to %2").arg(path, target));
    return {};
}

QList<NoteHistorySnapshot> NoteHistoryStore::mergeSnapshotLists(const QList<QList<NoteHistorySnapshot>>& lists)
{
    QHash<QString, qsizetype> indexByID;
    QList<NoteHistorySnapshot> merged;
    for (const auto& list : lists) {
        for (const NoteHistorySnapshot& s : list) {
            const auto found = indexByID.constFind(s.id);
            if (found == indexByID.constEnd()) {
                indexByID.insert(s.id, merged.size());
                merged.append(s);
                continue;
            }
            NoteHistorySnapshot& existing = merged[*found];
            if (s.timestamp > existing.timestamp
                || (s.timestamp == existing.timestamp && existing.isRecovered && !s.isRecovered))
                existing = s;
        }
    }
    return sortedSnapshots(merged);
}

QList<NoteHistoryStore::OrphanFile> NoteHistoryStore::orphanContentFiles(const QString& folder,
                                                                         const QList<NoteHistorySnapshot>& known)
{
    QSet<QString> referenced;
    for (const NoteHistorySnapshot& s : known)
        referenced.insert(s.contentFile);
    QList<OrphanFile> orphans;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort)) {
        if (!name.endsWith(QLatin1String(".md")) || referenced.contains(name))
            continue;
        const QString stem = name.chopped(3);
        const qsizetype dash = stem.indexOf(QLatin1Char('-'));
        if (dash < 10)
            continue;
        const QString number = stem.left(dash);
        if (!isDecimalDigits(number) || !isHexDigits(stem.mid(dash + 1)))
            continue;
        bool ok = false;
        const qint64 milliseconds = number.toLongLong(&ok);
        if (!ok)
            continue;
        const QFileInfo info(dir.filePath(name));
        const QDateTime modified = info.lastModified().toUTC();
        orphans.append({info.filePath(), stem, milliseconds,
                        modified.isValid() ? std::optional<QDateTime>(modified) : std::nullopt});
    }
    return orphans;
}

QList<NoteHistorySnapshot> NoteHistoryStore::recoverOrphanSnapshots(const QString& folder,
                                                                    const QList<NoteHistorySnapshot>& known) const
{
    const QDateTime current = now();
    QDateTime reference = current;
    if (!known.isEmpty()) {
        QDateTime latest = known.first().timestamp;
        for (const auto& s : known)
            latest = std::max(latest, s.timestamp);
        reference = std::min(latest, current);
    }
    const QDateTime cutoff = reference.addMSecs(-static_cast<qint64>(m_options.retention.maxAge * 1000.0));

    QList<NoteHistorySnapshot> recovered;
    for (const OrphanFile& orphan : orphanContentFiles(folder, known)) {
        // A file still being written by a sync service is left for a later load.
        if (!orphan.modifiedAt || orphan.modifiedAt->secsTo(current) < 120)
            continue;
        const QDateTime time = QDateTime::fromSecsSinceEpoch(orphan.milliseconds / 1000, Qt::UTC);
        if (time < cutoff)
            continue;
        const auto bytes = readBytes(orphan.path);
        if (!bytes)
            continue;
        const auto decoded = UnicodeText::decodeUtf8(*bytes);
        if (!decoded)
            continue;
        const QString& text = *decoded;
        NoteHistorySnapshot s;
        s.id = orphan.id;
        s.event = NoteHistoryEvent::autosave;
        s.label = QStringLiteral("Recovered");
        s.timestamp = time;
        s.contentFile = QFileInfo(orphan.path).fileName();
        s.byteCount = bytes->size();
        s.changeSummary = QStringLiteral("Recovered from a synced copy");
        s.contentHash = TrustLedger::sha256Hex(text);
        s.isRecovered = true;
        recovered.append(s);
    }
    return recovered;
}

NoteHistoryStore::ManifestLoad NoteHistoryStore::loadManifest(const QString& folder, const QString& relativePath) const
{
    const ManifestLoad primary = loadPrimaryManifest(folder);
    if (std::holds_alternative<NoteHistoryUnavailableReason>(primary))
        return primary;
    const Manifest* primaryManifest = std::get_if<Manifest>(&primary);
    const QString manifestPath = QDir(folder).filePath(manifestFileName);

    QList<Manifest> extras;
    QStringList mergedCopies;
    QStringList mergedVersionIDs;
    for (const QString& copy : manifestConflictCopies(folder)) {
        if (m_options.fileAvailability(copy))
            continue;
        const auto bytes = readBytes(copy);
        if (!bytes)
            continue;
        if (const auto version = probeSchemaVersion(*bytes); version && *version > schemaVersion)
            continue;
        if (auto manifest = decodeManifest(*bytes)) {
            extras.append(std::move(*manifest));
            mergedCopies.append(copy);
        } else {
            (void)quarantineManifest(copy, folder);
        }
    }
    for (const auto& version : m_options.manifestVersions->unresolvedVersions(manifestPath)) {
        const auto bytes = readBytes(version.contentsURL);
        if (!bytes)
            continue;
        if (const auto v = probeSchemaVersion(*bytes); v && *v > schemaVersion)
            continue;
        if (auto manifest = decodeManifest(*bytes)) {
            extras.append(std::move(*manifest));
            mergedVersionIDs.append(version.id);
        }
    }

    Manifest base = primaryManifest ? *primaryManifest : Manifest{schemaVersion, relativePath, {}, {}};
    if (!extras.isEmpty()) {
        QList<QList<NoteHistorySnapshot>> lists{base.snapshots};
        for (const Manifest& extra : extras)
            lists.append(extra.snapshots);
        base.snapshots = mergeSnapshotLists(lists);
        for (const Manifest& extra : extras) {
            for (auto it = extra.extraFields.begin(); it != extra.extraFields.end(); ++it) {
                if (!base.extraFields.contains(it.key()))
                    base.extraFields.insert(it.key(), it.value());
            }
        }
    }
    const QList<NoteHistorySnapshot> known = base.snapshots;
    const QList<NoteHistorySnapshot> recovered = recoverOrphanSnapshots(folder, known);
    if (!recovered.isEmpty())
        base.snapshots = mergeSnapshotLists({known, recovered});
    else if (extras.isEmpty())
        return primaryManifest ? primary : ManifestLoad(Missing{});

    if (writeManifest(base, folder)) {
        for (const QString& copy : mergedCopies)
            QFile::remove(copy);
        if (!mergedVersionIDs.isEmpty())
            (void)m_options.manifestVersions->markResolved(mergedVersionIDs, manifestPath);
    }
    return base;
}

// ---------------------------------------------------------------- timeline

NoteHistoryTimelineState NoteHistoryStore::timelineState(const QString& relativePath) const
{
    QMutexLocker locker(&NoteHistoryProcessState::historyLock());
    const QString folder = historyFolder(relativePath);
    if (lockTombstoneExists(folder))
        return NoteHistoryTimelineState::unavailable(NoteHistoryUnavailableReason::locked());
    const ManifestLoad load = loadManifest(folder, relativePath);
    if (const auto* manifest = std::get_if<Manifest>(&load))
        return NoteHistoryTimelineState::available(sortedSnapshots(manifest->snapshots));
    if (const auto* reason = std::get_if<NoteHistoryUnavailableReason>(&load))
        return NoteHistoryTimelineState::unavailable(*reason);
    return NoteHistoryTimelineState::available({});
}

QList<NoteHistorySnapshot> NoteHistoryStore::timeline(const QString& relativePath) const
{
    return timelineState(relativePath).snapshots();
}

QStringList NoteHistoryStore::quarantinedManifests(const QString& relativePath) const
{
    QMutexLocker locker(&NoteHistoryProcessState::historyLock());
    const QDir quarantine(QDir(historyFolder(relativePath)).filePath(quarantineFolderName));
    QStringList names;
    for (const QString& name : quarantine.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort)) {
        if (name.endsWith(QLatin1String(".json")))
            names.append(name);
    }
    std::sort(names.begin(), names.end());
    QStringList paths;
    for (const QString& name : names)
        paths.append(quarantine.filePath(name));
    return paths;
}

} // namespace cindral
