#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Hands an e-mail draft to the desktop's mail client for the user to review;
// nothing here sends mail. The full hand-off goes through xdg-email, which
// can attach files; the basic one opens a "mailto" link, which cannot.
namespace DesktopMailClient {

// Whether the full hand-off is possible here.
bool canComposeWithAttachments();
// xdg-email's arguments for the draft. It takes no "--" and reads anything
// starting with "-" as an option, so only plain addresses are passed on.
QStringList composeArguments(const QStringList& recipients, const QString& subject, const QString& body,
                             const QStringList& attachmentPaths);
// Starts the mail client with the draft; false when it could not be started.
bool compose(const QStringList& recipients, const QString& subject, const QString& body,
             const QStringList& attachmentPaths);
// The "mailto" link of a draft: recipients joined by commas, subject and
// body percent-encoded (line breaks as CR LF, as mail links expect).
QUrl mailtoURL(const QStringList& recipients, const QString& subject, const QString& body);
// Opens the draft's "mailto" link; false when nothing handled it.
bool openMailtoLink(const QStringList& recipients, const QString& subject, const QString& body);

} // namespace DesktopMailClient
