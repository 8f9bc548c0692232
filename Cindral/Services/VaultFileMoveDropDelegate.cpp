#include "Services/VaultFileMoveDropDelegate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

const QStringList& VaultFileMoveDropDelegate::acceptedMimeTypes()
{
    static const QStringList types{QStringLiteral("text/uri-list"), QStringLiteral("text/plain")};
    return types;
}

std::optional<QString> VaultFileMoveDropDelegate::decodeDroppedURL(const QVariant& item)
{
    if (!item.isValid() || item.isNull())
        return std::nullopt;
    if (item.typeId() == QMetaType::QUrl) {
        const QUrl url = item.toUrl();
        if (!url.isValid())
            return std::nullopt;
        return url.isLocalFile() ? url.toLocalFile() : url.toString();
    }
    if (item.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = item.toByteArray();
        const QUrl url = QUrl::fromEncoded(bytes.trimmed(), QUrl::StrictMode);
        if (url.isValid() && url.isLocalFile())
            return url.toLocalFile();
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(bytes);
        if (utf8.hasError())
            return std::nullopt;
        return decodeDroppedURL(QVariant(text));
    }
    if (item.typeId() == QMetaType::QString) {
        const QString text = item.toString();
        const QUrl url(text, QUrl::StrictMode);
        if (url.isValid() && url.isLocalFile())
            return url.toLocalFile();
        // Anything else names a path, even a web address.
        return text;
    }
    return std::nullopt;
}

void VaultFileMoveDropDelegate::entered() const
{
    if (setTargeted)
        setTargeted(true);
}

void VaultFileMoveDropDelegate::exited() const
{
    if (setTargeted)
        setTargeted(false);
}

bool VaultFileMoveDropDelegate::perform(const QMimeData* data) const
{
    if (setTargeted)
        setTargeted(false);
    if (moveCurrentDraggedFile && moveCurrentDraggedFile()) {
        if (onAcceptedDrop)
            onAcceptedDrop();
        return true;
    }
    QVariantList items;
    if (data && data->hasUrls()) {
        for (const QUrl& url : data->urls())
            items.append(url);
    } else if (data && data->hasText()) {
        items.append(data->text());
    }
    if (items.isEmpty()) {
        if (onDecodeFailure)
            onDecodeFailure();
        return false;
    }
    QObject* context = QCoreApplication::instance();
    const VaultFileMoveDropDelegate copy = *this;
    for (const QVariant& item : items) {
        const std::optional<QString> path = decodeDroppedURL(item);
        QTimer::singleShot(0, context, [copy, path] {
            if (path) {
                if (copy.moveFile)
                    copy.moveFile(*path);
                if (copy.onAcceptedDrop)
                    copy.onAcceptedDrop();
            } else if (copy.onDecodeFailure) {
                copy.onDecodeFailure();
            }
        });
    }
    return true;
}

QMimeData* vaultFileDragMimeData(const QString& path)
{
    auto* data = new QMimeData;
    const QString clean = QDir::cleanPath(path);
    data->setUrls({QUrl::fromLocalFile(clean)});
    data->setText(clean);
    return data;
}
