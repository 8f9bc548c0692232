#include "Models/StoreNestedRecords.h"

#include "Vault/VaultSourceText.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

PresentedSourceFile PresentedSourceFile::make(const QUrl& url, const QUrl& vaultURL)
{
    const QString extension = QFileInfo(url.path()).suffix();
    PresentedSourceFile file{url, vaultURL, {}, false};
    file.language = cindral::VaultSourceText::language(extension).value_or(QStringLiteral("plaintext"));
    file.isHTML = cindral::VaultSourceText::isHTML(extension);
    return file;
}

QString ReminderConfirmation::promptText() const
{
    const QLocale locale;
    const QDateTime local = dueDate.toLocalTime();
    const QString when = locale.toString(local.date(), QStringLiteral("MMM d, yyyy")) + QStringLiteral(" at ")
        + locale.toString(local.time(), QLocale::ShortFormat);
    return QStringLiteral("I'll remind you on ") + when + QStringLiteral(" \u2014 confirm?");
}

QByteArray FrontmatterVocabularyPayload::encoded() const
{
    QJsonArray keyArray;
    for (const Key& key : keys)
        keyArray.append(QJsonObject{{QStringLiteral("k"), key.k}, {QStringLiteral("n"), key.n}});
    QJsonObject valueObject;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        valueObject.insert(it.key(), QJsonArray::fromStringList(it.value()));
    const QJsonObject root{{QStringLiteral("keys"), keyArray}, {QStringLiteral("values"), valueObject}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}
