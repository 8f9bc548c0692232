#include "Platform/DesktopMailClient.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace DesktopMailClient {

namespace {

QString xdgEmail()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
}

} // namespace

bool canComposeWithAttachments()
{
    return !xdgEmail().isEmpty();
}

QStringList composeArguments(const QStringList& recipients, const QString& subject, const QString& body,
                             const QStringList& attachmentPaths)
{
    // An argument list, never a shell line: the texts are the user's.
    QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"), subject, QStringLiteral("--body"),
                          body};
    for (const QString& path : attachmentPaths)
        arguments << QStringLiteral("--attach") << path;
    for (const QString& recipient : recipients) {
        if (!recipient.startsWith(QLatin1Char('-')) && recipient.contains(QLatin1Char('@')))
            arguments << recipient;
    }
    return arguments;
}

bool compose(const QStringList& recipients, const QString& subject, const QString& body,
             const QStringList& attachmentPaths)
{
    const QString program = xdgEmail();
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, composeArguments(recipients, subject, body, attachmentPaths));
}

QUrl mailtoURL(const QStringList& recipients, const QString& subject, const QString& body)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(recipients.join(QLatin1Char(',')));
    QString normalizedBody = body;
    normalizedBody.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const auto encode = [](const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    url.setQuery(QStringLiteral("subject=") + encode(subject) + QStringLiteral("&body=") + encode(normalizedBody),
                 QUrl::StrictMode);
    return url;
}

bool openMailtoLink(const QStringList& recipients, const QString& subject, const QString& body)
{
    return QDesktopServices::openUrl(mailtoURL(recipients, subject, body));
}

} // namespace DesktopMailClient
