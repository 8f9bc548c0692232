#include "Services/TarvelFeedbackMailComposer.h"

#include "Platform/DesktopMailClient.h"

bool AppKitTarvelFeedbackMailComposer::compose(const QString& recipient, const QString& subject, const QString& body,
                                               const QStringList& attachments)
{
    return DesktopMailClient::compose({recipient}, subject, body, attachments);
}
