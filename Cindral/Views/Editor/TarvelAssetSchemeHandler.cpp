#include "Views/Editor/TarvelAssetSchemeHandler.h"

#include "Views/Editor/EditorBundle.h"

#include "Vault/VaultAttachmentResolver.h"
#include "Vault/VaultPathContainment.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QMutexLocker>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QUuid>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include <cmath>

namespace {

const QString kSchemePrefix = QStringLiteral("tarvelasset://h/");

bool hasHiddenComponent(const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part.startsWith(QLatin1Char('.')))
            return true;
    }
    return false;
}

// Kinds of file a note shows inline or links to; anything else (keys,
// configuration, scripts) is never handed to the page.
bool isServableAttachmentExtension(const QString& suffix)
{
    static const QStringList allowed = {
        QStringLiteral("png"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("gif"),
        QStringLiteral("webp"), QStringLiteral("svg"),  QStringLiteral("bmp"),  QStringLiteral("tif"),
        QStringLiteral("tiff"), QStringLiteral("heic"), QStringLiteral("avif"), QStringLiteral("ico"),
        QStringLiteral("pdf"),  QStringLiteral("doc"),  QStringLiteral("docx"), QStringLiteral("mp3"),
        QStringLiteral("m4a"),  QStringLiteral("wav"),  QStringLiteral("ogg"),  QStringLiteral("oga"),
        QStringLiteral("flac"), QStringLiteral("aac"),  QStringLiteral("mp4"),  QStringLiteral("m4v"),
        QStringLiteral("mov"),  QStringLiteral("webm"), QStringLiteral("md"),   QStringLiteral("markdown"),
        QStringLiteral("txt"),  QStringLiteral("csv"),  QStringLiteral("canvas"),
    };
    return allowed.contains(suffix.toLower());
}

bool isServableBundleExtension(const QString& suffix)
{
    static const QStringList allowed = {
        QStringLiteral("js"),   QStringLiteral("css"), QStringLiteral("woff"), QStringLiteral("woff2"),
        QStringLiteral("ttf"),  QStringLiteral("otf"), QStringLiteral("svg"),  QStringLiteral("png"),
        QStringLiteral("json"), QStringLiteral("map"),
    };
    return allowed.contains(suffix.toLower());
}

QString percentDecoded(const QString& text)
{
    // A broken escape leaves the text as it came.
    static const QRegularExpression broken(QStringLiteral("%(?![0-9A-Fa-f]{2})"));
    if (text.contains(broken))
        return text;
    return QUrl::fromPercentEncoding(text.toUtf8());
}

void replyWith(QWebEngineUrlRequestJob* job, const QByteArray& mime, const QByteArray& bytes)
{
    auto* buffer = new QBuffer(job);
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    job->reply(mime, buffer);
}

QMutex& pdfCacheLock()
{
    static QMutex lock;
    return lock;
}

QHash<QString, QByteArray>& pdfCache()
{
    static QHash<QString, QByteArray> cache;
    return cache;
}

} // namespace

void registerTarvelAssetScheme()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QWebEngineUrlScheme scheme("tarvelasset");
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}

namespace TarvelAssetRules {

TarvelAssetRoute route(const QUrl& url)
{
    TarvelAssetRoute result;
    if (!url.isValid() || url.scheme() != QLatin1String("tarvelasset"))
        return result;
    QString path = url.toString(QUrl::FullyEncoded);
    path.replace(kSchemePrefix, QString());
    if (path.startsWith(QLatin1String("__editor_bundle__/"))) {
        result.kind = TarvelAssetRoute::Kind::bundleFile;
        result.rest = percentDecoded(path.mid(18).section(QLatin1Char('?'), 0, 0));
        return result;
    }
    if (path.startsWith(QLatin1String("__editor_bundle__"))) {
        result.kind = TarvelAssetRoute::Kind::bundle;
        return result;
    }
    if (path == QLatin1String("qwebchannel.js")) {
        result.kind = TarvelAssetRoute::Kind::webChannel;
        return result;
    }
    if (path.startsWith(QLatin1String("__editor_page__/"))) {
        result.kind = TarvelAssetRoute::Kind::launchPage;
        result.rest = path.mid(16);
        return result;
    }
    if (path.startsWith(QLatin1String("__editor_document__/"))) {
        result.kind = TarvelAssetRoute::Kind::document;
        result.rest = path.mid(20);
        return result;
    }
    QString reference = path;
    const qsizetype question = path.indexOf(QLatin1Char('?'));
    if (question >= 0) {
        reference = path.left(question);
        const QStringList items = path.mid(question + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts);
        for (const QString& item : items) {
            const qsizetype eq = item.indexOf(QLatin1Char('='));
            if (eq <= 0 || eq == item.size() - 1)
                continue;
            if (item.left(eq) != QLatin1String("pdfpage"))
                continue;
            bool ok = false;
            const int page = item.mid(eq + 1).toInt(&ok, 10);
            if (ok)
                result.pdfPage = std::max(page, 1);
        }
    }
    result.kind = TarvelAssetRoute::Kind::attachment;
    result.rest = percentDecoded(reference);
    return result;
}

std::optional<QString> servableAttachment(const QString& reference, const std::optional<QString>& baseDirectory,
                                          const std::optional<QString>& vaultDirectory)
{
    const std::optional<QString> root = vaultDirectory ? vaultDirectory : baseDirectory;
    if (!root || reference.isEmpty() || hasHiddenComponent(reference))
        return std::nullopt;
    const auto found = cindral::VaultAttachmentResolver::resolve(reference, baseDirectory, vaultDirectory);
    if (!found)
        return std::nullopt;
    // Judge the file the path really leads to, not the path as written.
    const QString canonicalRoot = cindral::VaultPathContainment::canonical(*root);
    const QString resolved = cindral::VaultPathContainment::canonical(*found);
    if (!cindral::VaultPathContainment::contains(resolved, canonicalRoot))
        return std::nullopt;
    const auto relative = cindral::VaultPathContainment::relativePath(resolved, canonicalRoot);
    if (!relative || hasHiddenComponent(*relative))
        return std::nullopt;
    const QFileInfo info(resolved);
    if (!info.isFile() || info.isSymLink() || !isServableAttachmentExtension(info.suffix()))
        return std::nullopt;
    return resolved;
}

std::optional<QString> servableBundleFile(const QString& relativePath, const QString& bundleDirectory)
{
    if (relativePath.isEmpty() || hasHiddenComponent(relativePath))
        return std::nullopt;
    const auto located = cindral::VaultPathContainment::containedURL(relativePath, bundleDirectory);
    if (!located)
        return std::nullopt;
    const QString resolved = cindral::VaultPathContainment::canonical(*located);
    if (!cindral::VaultPathContainment::contains(resolved, cindral::VaultPathContainment::canonical(bundleDirectory)))
        return std::nullopt;
    const QFileInfo info(resolved);
    if (!info.isFile() || !isServableBundleExtension(info.suffix()))
        return std::nullopt;
    return resolved;
}

QString mimeTypeFor(const QString& filePath)
{
    static const QMimeDatabase database;
    const QMimeType type = database.mimeTypeForFile(filePath, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return QStringLiteral("application/octet-stream");
    return type.name();
}

} // namespace TarvelAssetRules

TarvelAssetSchemeHandler::TarvelAssetSchemeHandler(QObject* parent)
    : QWebEngineUrlSchemeHandler(parent)
{
}

TarvelAssetSchemeHandler::Registration TarvelAssetSchemeHandler::registerEditorDocument(const QString& text)
{
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
    {
        QMutexLocker locker(&m_payloadLock);
        m_payloads.insert(token, text.toUtf8());
    }
    return {token, kSchemePrefix + QStringLiteral("__editor_document__/") + token};
}

void TarvelAssetSchemeHandler::removeEditorDocument(const QString& token)
{
    QMutexLocker locker(&m_payloadLock);
    m_payloads.remove(token);
}

void TarvelAssetSchemeHandler::clearEditorDocuments()
{
    QMutexLocker locker(&m_payloadLock);
    m_payloads.clear();
}

std::optional<QByteArray> TarvelAssetSchemeHandler::editorDocument(const QString& token) const
{
    if (QUuid::fromString(token).isNull() || token.size() != 36)
        return std::nullopt;
    QMutexLocker locker(&m_payloadLock);
    const auto it = m_payloads.constFind(token);
    if (it == m_payloads.constEnd())
        return std::nullopt;
    return *it;
}

QUrl TarvelAssetSchemeHandler::setLaunchPage(const QByteArray& html)
{
    m_launchToken = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
    m_launchPage = html;
    return QUrl(kSchemePrefix + QStringLiteral("__editor_page__/") + m_launchToken);
}

std::optional<QString> TarvelAssetSchemeHandler::resolveAttachmentFile(const QString& reference) const
{
    return TarvelAssetRules::servableAttachment(reference, baseDirectory, vaultDirectory);
}

std::optional<QByteArray> TarvelAssetSchemeHandler::renderPDFPagePNG(const QString& filePath, int page)
{
    const QFileInfo info(filePath);
    const double modified = info.lastModified().isValid() ? info.lastModified().toMSecsSinceEpoch() / 1000.0 : 0.0;
    const QString key = filePath + QLatin1Char('#') + QString::number(modified, 'g', 17) + QLatin1Char('#')
        + QString::number(page);
    {
        QMutexLocker locker(&pdfCacheLock());
        const auto it = pdfCache().constFind(key);
        if (it != pdfCache().constEnd())
            return *it;
    }
    QPdfDocument document;
    if (document.load(filePath) != QPdfDocument::Error::None || document.pageCount() < 1)
        return std::nullopt;
    const int index = std::clamp(page - 1, 0, document.pageCount() - 1);
    const QSizeF box = document.pagePointSize(index);
    if (!(box.width() > 0) || !(box.height() > 0))
        return std::nullopt;
    const QSize size(1120, static_cast<int>(std::round(box.height() * 1120.0 / box.width())));
    const QImage image = document.render(index, size);
    if (image.isNull())
        return std::nullopt;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return std::nullopt;
    QMutexLocker locker(&pdfCacheLock());
    if (pdfCache().size() >= 64)
        pdfCache().clear();
    pdfCache().insert(key, png);
    return png;
}

void TarvelAssetSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    const TarvelAssetRoute route = TarvelAssetRules::route(job->requestUrl());
    switch (route.kind) {
    case TarvelAssetRoute::Kind::invalid:
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    case TarvelAssetRoute::Kind::bundle: {
        const auto& bytes = EditorBundle::bytes();
        if (!bytes) {
            job->fail(QWebEngineUrlRequestJob::RequestFailed);
            return;
        }
        replyWith(job, "application/javascript; charset=utf-8", *bytes);
        return;
    }
    case TarvelAssetRoute::Kind::webChannel:
        replyWith(job, "application/javascript; charset=utf-8", EditorBundle::webChannelScript());
        return;
    case TarvelAssetRoute::Kind::launchPage:
        if (route.rest != m_launchToken || m_launchToken.isEmpty()) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        replyWith(job, "text/html; charset=utf-8", m_launchPage);
        return;
    case TarvelAssetRoute::Kind::document: {
        const auto bytes = editorDocument(route.rest);
        if (!bytes) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        replyWith(job, "text/plain; charset=utf-8", *bytes);
        return;
    }
    case TarvelAssetRoute::Kind::bundleFile:
    case TarvelAssetRoute::Kind::attachment:
        break;
    }
    std::optional<QString> file;
    if (route.kind == TarvelAssetRoute::Kind::bundleFile) {
        if (const auto dir = EditorBundle::directory())
            file = TarvelAssetRules::servableBundleFile(route.rest, *dir);
    } else {
        file = resolveAttachmentFile(route.rest);
    }
    if (!file) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    if (route.kind == TarvelAssetRoute::Kind::attachment && QFileInfo(*file).suffix().toLower() == QLatin1String("pdf")) {
        const auto png = renderPDFPagePNG(*file, route.pdfPage);
        if (!png) {
            job->fail(QWebEngineUrlRequestJob::RequestFailed);
            return;
        }
        replyWith(job, "image/png", *png);
        return;
    }
    QFile source(*file);
    if (!source.open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    replyWith(job, TarvelAssetRules::mimeTypeFor(*file).toUtf8(), source.readAll());
}
