#include "History/RecoveryJournal.h"

#include "History/HistoryJson.h"
#include "Platform/UnicodeText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSet>

#include <unicode/uchar.h>

#include <algorithm>

namespace cindral {

namespace {

quint64 fnv1a64(const QByteArray& bytes)
{
    quint64 hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

QStringList jsonEntries(const QString& directory)
{
    QStringList names;
    const QDir dir(directory);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort)) {
        if (QFileInfo(name).suffix() == QLatin1String("json"))
            names.append(name);
    }
    return names;
}

} // namespace

QString toString(RecoverableBufferKind kind)
{
    return kind == RecoverableBufferKind::sourceFile ? QStringLiteral("sourceFile") : QStringLiteral("markdownTab");
}

std::optional<RecoverableBufferKind> recoverableBufferKindFromString(const QString& raw)
{
    if (raw == QLatin1String("markdownTab"))
        return RecoverableBufferKind::markdownTab;
    if (raw == QLatin1String("sourceFile"))
        return RecoverableBufferKind::sourceFile;
    return std::nullopt;
}

QJsonObject RecoverableBuffer::toJson() const
{
    QJsonObject o{
        {QStringLiteral("id"), id},
        {QStringLiteral("title"), title},
        {QStringLiteral("text"), text},
        {QStringLiteral("isDraft"), isDraft},
        {QStringLiteral("updatedAt"), HistoryJson::dateText(updatedAt)},
        {QStringLiteral("kind"), toString(kind)},
    };
    if (originalPath)
        o.insert(QStringLiteral("originalPath"), *originalPath);
    if (vaultPath)
        o.insert(QStringLiteral("vaultPath"), *vaultPath);
    if (selectionLocation)
        o.insert(QStringLiteral("selectionLocation"), *selectionLocation);
    if (selectionLength)
        o.insert(QStringLiteral("selectionLength"), *selectionLength);
    if (scrollPosition)
        o.insert(QStringLiteral("scrollPosition"), *scrollPosition);
    if (scrollFraction)
        o.insert(QStringLiteral("scrollFraction"), *scrollFraction);
    return o;
}

std::optional<RecoverableBuffer> RecoverableBuffer::fromJson(const QJsonObject& o)
{
    const auto text = [&](const char* key) -> std::optional<QString> {
        const QJsonValue v = o.value(QLatin1String(key));
        return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
    };
    // Optional keys may be absent or null; any other type spoils the entry.
    bool typesOK = true;
    const auto optionalText = [&](const char* key) -> std::optional<QString> {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        typesOK = typesOK && v.isString();
        return v.toString();
    };
    const auto optionalInteger = [&](const char* key) -> std::optional<qint64> {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        const double d = v.toDouble();
        typesOK = typesOK && v.isDouble() && d == static_cast<double>(static_cast<qint64>(d));
        return static_cast<qint64>(d);
    };
    const auto optionalNumber = [&](const char* key) -> std::optional<double> {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        typesOK = typesOK && v.isDouble();
        return v.toDouble();
    };

    RecoverableBuffer b;
    const auto id = text("id");
    const auto title = text("title");
    const auto body = text("text");
    const auto updated = text("updatedAt");
    const QJsonValue draft = o.value(QStringLiteral("isDraft"));
    if (!id || !title || !body || !updated || !draft.isBool())
        return std::nullopt;
    const auto date = HistoryJson::parseDate(*updated);
    if (!date)
        return std::nullopt;
    b.id = *id;
    b.title = *title;
    b.text = *body;
    b.isDraft = draft.toBool();
    b.updatedAt = *date;
    b.originalPath = optionalText("originalPath");
    b.vaultPath = optionalText("vaultPath");
    b.selectionLocation = optionalInteger("selectionLocation");
    b.selectionLength = optionalInteger("selectionLength");
    b.scrollPosition = optionalNumber("scrollPosition");
    b.scrollFraction = optionalNumber("scrollFraction");
    const QJsonValue kind = o.value(QStringLiteral("kind"));
    if (!kind.isUndefined() && !kind.isNull()) {
        const auto parsed = kind.isString() ? recoverableBufferKindFromString(kind.toString()) : std::nullopt;
        if (!parsed)
            return std::nullopt;
        b.kind = *parsed;
    }
    if (!typesOK)
        return std::nullopt;
    return b;
}

RecoveryJournal::RecoveryJournal(const QString& directory)
    : m_directory(directory)
    , m_entriesDirectory(QDir(directory).filePath(QStringLiteral("buffers")))
    , m_sessionMarker(QDir(directory).filePath(QStringLiteral("session.active")))
{
    QDir().mkpath(m_entriesDirectory);
}

QString RecoveryJournal::entryFileName(const QString& id)
{
    QString readable;
    int taken = 0;
    for (const char32_t scalar : UnicodeText::scalars(id)) {
        if (taken++ == 48)
            break;
        const uint32_t mask = U_GET_GC_MASK(static_cast<UChar32>(scalar));
        if (mask & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK))
            readable += QString::fromUcs4(&scalar, 1);
        else
            readable += QLatin1Char('_');
    }
    return readable + QLatin1Char('-') + QString::number(fnv1a64(id.toUtf8()), 16) + QStringLiteral(".json");
}

bool RecoveryJournal::uncleanShutdownDetected() const
{
    return QFileInfo::exists(m_sessionMarker);
}

void RecoveryJournal::startSession()
{
    QString error;
    if (!HistoryJson::writeAtomically(m_sessionMarker, QByteArray(), &error))
        m_lastWriteError = error;
}

bool RecoveryJournal::snapshot(const QList<RecoverableBuffer>& buffers)
{
    m_lastWriteError.reset();
    QSet<QString> keep;
    for (const RecoverableBuffer& buffer : buffers)
        keep.insert(entryFileName(buffer.id));

    const QDir entries(m_entriesDirectory);
    for (const RecoverableBuffer& buffer : buffers) {
        const QByteArray bytes = QJsonDocument(buffer.toJson()).toJson(QJsonDocument::Compact);
        QString error;
        if (!HistoryJson::writeAtomically(entries.filePath(entryFileName(buffer.id)), bytes, &error))
            m_lastWriteError = error;
    }
    if (m_lastWriteError)
        return false; // keep older entries while a newer copy is missing
    for (const QString& name : jsonEntries(m_entriesDirectory)) {
        if (!keep.contains(name))
            QFile::remove(entries.filePath(name));
    }
    return true;
}

QList<RecoverableBuffer> RecoveryJournal::recoveredBuffers() const
{
    QList<RecoverableBuffer> result;
    const QDir entries(m_entriesDirectory);
    for (const QString& name : jsonEntries(m_entriesDirectory)) {
        QFile file(entries.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            continue;
        if (auto buffer = RecoverableBuffer::fromJson(doc.object()))
            result.append(std::move(*buffer));
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const RecoverableBuffer& a, const RecoverableBuffer& b) { return a.updatedAt > b.updatedAt; });
    return result;
}

void RecoveryJournal::remove(const QString& id)
{
    QFile::remove(QDir(m_entriesDirectory).filePath(entryFileName(id)));
}

void RecoveryJournal::clear()
{
    QDir entries(m_entriesDirectory);
    for (const QFileInfo& info : entries.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (info.isDir() && !info.isSymLink())
            QDir(info.filePath()).removeRecursively();
        else
            QFile::remove(info.filePath());
    }
}

void RecoveryJournal::recordCleanShutdown()
{
    QFile::remove(m_sessionMarker);
    clear();
}

RecoveryShutdownAction RecoveryShutdownPolicy::action(bool hasPendingRecovery, bool hasUnsavedBuffers)
{
    if (hasPendingRecovery)
        return RecoveryShutdownAction::preserveExistingJournal;
    if (hasUnsavedBuffers)
        return RecoveryShutdownAction::snapshotCurrentBuffers;
    return RecoveryShutdownAction::recordCleanShutdown;
}

} // namespace cindral
