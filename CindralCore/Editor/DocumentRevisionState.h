#pragma once

#include "Editor/DocumentContentRevision.h"

#include <QByteArray>
#include <QString>

#include <expected>
#include <optional>

namespace cindral {

// Whether the live text of an open note differs from the text last verified on
// disk, kept as content revisions.
struct DocumentRevisionState {
    DocumentContentRevision liveBuffer;
    std::optional<DocumentContentRevision> scheduledSave;
    DocumentContentRevision verifiedDisk;
    std::optional<DocumentContentRevision> observedExternal;

    DocumentRevisionState() = default;
    // Without a live text the live buffer is the verified text.
    explicit DocumentRevisionState(const QString& verifiedText,
                                   const std::optional<QString>& liveText = std::nullopt);

    // Records an edit without hashing: the live buffer then differs from the
    // verified disk revision, even when the edit restores the saved text.
    void noteLiveBuffer(const QString& text = {});
    DocumentContentRevision schedule(const QString& text);
    void observeDisk(const QString& text);
    void verifyPersisted(const QString& text, const QString& currentLiveText);
    bool hasUnsavedChanges() const { return liveBuffer != verifiedDisk; }

    // Keys "liveBuffer", "scheduledSave", "verifiedDisk", "observedExternal";
    // absent optionals are left out; revision values are written exactly.
    QByteArray toJsonText() const;
    static std::expected<DocumentRevisionState, DocumentJsonError> fromJsonText(const QByteArray& json);

    bool operator==(const DocumentRevisionState&) const = default;
};

} // namespace cindral
