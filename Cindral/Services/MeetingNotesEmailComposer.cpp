#include "Services/MeetingNotesEmailComposer.h"

#include "Platform/DesktopMailClient.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>

#include <memory>

using cindral::MeetingNotesEmailComposeOutcome;

namespace {

// The attachment written where the mail client can read it; nothing when it
// could not be written. The folder stays until the process ends, since the
// client reads the file after compose returns.
std::optional<QString> writeAttachment(const cindral::MeetingNotesEmailAttachment& attachment)
{
    static std::unique_ptr<QTemporaryDir> folder;
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("tarvel-mail-XXXXXX")));
        if (!folder->isValid()) {
            folder.reset();
            return std::nullopt;
        }
    }
    const QString path = folder->filePath(AppKitMeetingNotesEmailComposer::attachmentFileName(attachment.filename));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return std::nullopt;
    file.write(attachment.markdown.toUtf8());
    if (!file.commit())
        return std::nullopt;
    return path;
}

} // namespace

QString AppKitMeetingNotesEmailComposer::attachmentFileName(const QString& filename)
{
    QString name;
    for (const QChar c : filename)
        name.append(c.isPrint() && !QStringLiteral("/\\:*?\"<>|").contains(c) ? c : QLatin1Char('-'));
    name = name.trimmed();
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    if (name.isEmpty())
        name = QStringLiteral("Meeting Notes");
    return name + QStringLiteral(".md");
}

MeetingNotesEmailComposeOutcome AppKitMeetingNotesEmailComposer::compose(const cindral::MeetingNotesEmailDraft& draft)
{
    if (DesktopMailClient::canComposeWithAttachments()) {
        QStringList attachments;
        if (draft.attachment) {
            if (const std::optional<QString> path = writeAttachment(*draft.attachment))
                attachments.append(*path);
        }
        if ((!draft.attachment || !attachments.isEmpty())
            && DesktopMailClient::compose(draft.recipients, draft.subject, draft.body, attachments))
            return MeetingNotesEmailComposeOutcome::openedMailDraft;
    }
    if (DesktopMailClient::openMailtoLink(draft.recipients, draft.subject, draft.body))
        return draft.attachment ? MeetingNotesEmailComposeOutcome::openedBasicDraftWithoutAttachment
                                : MeetingNotesEmailComposeOutcome::openedBasicDraft;
    return MeetingNotesEmailComposeOutcome::unavailable;
}
