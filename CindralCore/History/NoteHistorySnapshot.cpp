#include "History/NoteHistorySnapshot.h"

#include "History/HistoryJson.h"

#include <QSet>

namespace cindral {

namespace {

const QSet<QString>& knownKeys()
{
    static const QSet<QString> keys = {
        QStringLiteral("id"),          QStringLiteral("event"),          QStringLiteral("label"),
        QStringLiteral("timestamp"),   QStringLiteral("aiGenerated"),    QStringLiteral("contentFile"),
        QStringLiteral("byteCount"),   QStringLiteral("changeSummary"),  QStringLiteral("deviceID"),
        QStringLiteral("parentContentHash"), QStringLiteral("contentHash"), QStringLiteral("conflictSide"),
        QStringLiteral("recovered"),
    };
    return keys;
}

std::optional<QString> lenientString(const QJsonObject& o, const QString& key)
{
    const QJsonValue v = o.value(key);
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

} // namespace

bool isPlainHistoryFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

bool NoteHistorySnapshot::hasPlainContentFile() const
{
    return isPlainHistoryFileName(contentFile);
}

QString NoteHistorySnapshot::displayLabel(const std::optional<QString>& currentDeviceID) const
{
    if (event == NoteHistoryEvent::externalConflict && !hasUnrecognizedEvent() && deviceID && conflictSide
        && currentDeviceID) {
        const bool otherDevices = (*conflictSide == NoteHistoryConflictSide::remote && *deviceID == *currentDeviceID)
            || (*conflictSide == NoteHistoryConflictSide::local && *deviceID != *currentDeviceID);
        return otherDevices ? QStringLiteral("Sync conflict \u2014 other device's version")
                            : QStringLiteral("Sync conflict \u2014 this device's version");
    }
    return label;
}

QJsonObject NoteHistorySnapshot::toJson() const
{
    QJsonObject o = extraFields;
    o.insert(QStringLiteral("id"), id);
    o.insert(QStringLiteral("event"), unrecognizedEventRawValue.value_or(NoteHistoryEvents::rawValue(event)));
    o.insert(QStringLiteral("label"), label);
    o.insert(QStringLiteral("timestamp"), HistoryJson::dateText(timestamp));
    o.insert(QStringLiteral("aiGenerated"), aiGenerated);
    o.insert(QStringLiteral("contentFile"), contentFile);
    o.insert(QStringLiteral("byteCount"), byteCount);
    if (changeSummary)
        o.insert(QStringLiteral("changeSummary"), *changeSummary);
    if (deviceID)
        o.insert(QStringLiteral("deviceID"), *deviceID);
    if (parentContentHash)
        o.insert(QStringLiteral("parentContentHash"), *parentContentHash);
    if (contentHash)
        o.insert(QStringLiteral("contentHash"), *contentHash);
    if (conflictSide)
        o.insert(QStringLiteral("conflictSide"), toString(*conflictSide));
    if (isRecovered)
        o.insert(QStringLiteral("recovered"), true);
    return o;
}

std::optional<NoteHistorySnapshot> NoteHistorySnapshot::fromJson(const QJsonObject& o)
{
    NoteHistorySnapshot s;
    const QJsonValue id = o.value(QStringLiteral("id"));
    const QJsonValue event = o.value(QStringLiteral("event"));
    const QJsonValue label = o.value(QStringLiteral("label"));
    const QJsonValue timestamp = o.value(QStringLiteral("timestamp"));
    const QJsonValue ai = o.value(QStringLiteral("aiGenerated"));
    const QJsonValue contentFile = o.value(QStringLiteral("contentFile"));
    const QJsonValue byteCount = o.value(QStringLiteral("byteCount"));
    if (!id.isString() || !event.isString() || !label.isString() || !timestamp.isString() || !ai.isBool()
        || !contentFile.isString() || !byteCount.isDouble())
        return std::nullopt;
    const double bytes = byteCount.toDouble();
    if (bytes != static_cast<double>(static_cast<qint64>(bytes)))
        return std::nullopt;
    const auto date = HistoryJson::parseDate(timestamp.toString());
    if (!date)
        return std::nullopt;
    const QJsonValue summary = o.value(QStringLiteral("changeSummary"));
    if (!summary.isUndefined() && !summary.isNull() && !summary.isString())
        return std::nullopt;

    s.id = id.toString();
    if (const auto known = NoteHistoryEvents::fromRawValue(event.toString())) {
        s.event = *known;
    } else {
        s.event = NoteHistoryEvent::autosave;
        s.unrecognizedEventRawValue = event.toString();
    }
    s.label = label.toString();
    s.timestamp = *date;
    s.aiGenerated = ai.toBool();
    s.contentFile = contentFile.toString();
    s.byteCount = static_cast<qint64>(bytes);
    if (summary.isString())
        s.changeSummary = summary.toString();
    s.deviceID = lenientString(o, QStringLiteral("deviceID"));
    s.parentContentHash = lenientString(o, QStringLiteral("parentContentHash"));
    s.contentHash = lenientString(o, QStringLiteral("contentHash"));
    const QJsonValue side = o.value(QStringLiteral("conflictSide"));
    if (side.isString()) {
        s.conflictSide = noteHistoryConflictSideFromString(side.toString());
        // An unknown side is kept as written so that it survives a rewrite.
        if (!s.conflictSide)
            s.extraFields.insert(QStringLiteral("conflictSide"), side);
    }
    const QJsonValue recovered = o.value(QStringLiteral("recovered"));
    s.isRecovered = recovered.isBool() && recovered.toBool();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!knownKeys().contains(it.key()))
            s.extraFields.insert(it.key(), it.value());
    }
    return s;
}

} // namespace cindral
