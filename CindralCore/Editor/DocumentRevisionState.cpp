#include "Editor/DocumentRevisionState.h"

#include "Editor/DocumentJsonText.h"

namespace cindral {

DocumentRevisionState::DocumentRevisionState(const QString& verifiedText, const std::optional<QString>& liveText)
    : liveBuffer(liveText ? DocumentContentRevision(*liveText) : DocumentContentRevision(verifiedText))
    , verifiedDisk(verifiedText)
{
}

void DocumentRevisionState::noteLiveBuffer(const QString&)
{
    // Unsigned arithmetic wraps modulo 2^64.
    uint64_t next = liveBuffer.value + 1;
    if (next == verifiedDisk.value)
        next += 1;
    liveBuffer.value = next;
}

DocumentContentRevision DocumentRevisionState::schedule(const QString& text)
{
    const DocumentContentRevision revision(text);
    liveBuffer = revision;
    scheduledSave = revision;
    return revision;
}

void DocumentRevisionState::observeDisk(const QString& text)
{
    const DocumentContentRevision revision(text);
    if (revision == verifiedDisk)
        observedExternal.reset();
    else
        observedExternal = revision;
}

void DocumentRevisionState::verifyPersisted(const QString& text, const QString& currentLiveText)
{
    verifiedDisk = DocumentContentRevision(text);
    liveBuffer = DocumentContentRevision(currentLiveText);
    scheduledSave.reset();
    observedExternal.reset();
}

QByteArray DocumentRevisionState::toJsonText() const
{
    QByteArray json = "{\"liveBuffer\":" + liveBuffer.toJsonText();
    if (scheduledSave)
        json += ",\"scheduledSave\":" + scheduledSave->toJsonText();
    json += ",\"verifiedDisk\":" + verifiedDisk.toJsonText();
    if (observedExternal)
        json += ",\"observedExternal\":" + observedExternal->toJsonText();
    return json + '}';
}

std::expected<DocumentRevisionState, DocumentJsonError> DocumentRevisionState::fromJsonText(const QByteArray& json)
{
    const auto object = DocumentJsonText::parseObject(json);
    if (!object)
        return std::unexpected(DocumentJsonError::invalidJson);
    DocumentRevisionState state;
    const auto live = DocumentJsonText::revision(object->value(QLatin1StringView("liveBuffer")));
    if (!live)
        return std::unexpected(live.error());
    const auto verified = DocumentJsonText::revision(object->value(QLatin1StringView("verifiedDisk")));
    if (!verified)
        return std::unexpected(verified.error());
    state.liveBuffer = *live;
    state.verifiedDisk = *verified;
    for (auto [key, field] : {std::pair{"scheduledSave", &state.scheduledSave},
                              std::pair{"observedExternal", &state.observedExternal}}) {
        const QJsonValue value = object->value(QLatin1StringView(key));
        if (value.isUndefined() || value.isNull())
            continue;
        const auto revision = DocumentJsonText::revision(value);
        if (!revision)
            return std::unexpected(revision.error());
        *field = *revision;
    }
    return state;
}

} // namespace cindral
