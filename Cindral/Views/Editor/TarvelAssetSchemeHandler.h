#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

#include <optional>

// Registers the "tarvelasset" scheme with the web engine. Must run before the
// QApplication is created; calling it again does nothing.
void registerTarvelAssetScheme();

// What a request to the asset scheme asks for, read from its URL alone.
struct TarvelAssetRoute {
    enum class Kind { invalid, bundle, webChannel, launchPage, document, bundleFile, attachment };
    Kind kind = Kind::invalid;
    QString rest;    // token, bundle-relative path or decoded attachment reference
    int pdfPage = 1; // the "pdfpage" query item, at least 1
    bool operator==(const TarvelAssetRoute&) const = default;
};

namespace TarvelAssetRules {

TarvelAssetRoute route(const QUrl& url);

// The attachment file a note may show: found beside the note or in the vault,
// a regular file of a kind the page displays, below no hidden folder, and
// inside the vault (else the note's folder) after resolving links.
std::optional<QString> servableAttachment(const QString& reference, const std::optional<QString>& baseDirectory,
                                          const std::optional<QString>& vaultDirectory);
// A file of the bundle folder (styles, fonts, scripts), never a hidden one.
std::optional<QString> servableBundleFile(const QString& relativePath, const QString& bundleDirectory);
QString mimeTypeFor(const QString& filePath);

} // namespace TarvelAssetRules

// Serves the editor page everything it loads: the launch document, the
// bundle and its files, Qt's web channel script, one-shot document payloads
// and the attachments of the shown note (PDFs as page images). Nothing from
// outside the vault or the bundle folder is ever served.
class TarvelAssetSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    explicit TarvelAssetSchemeHandler(QObject* parent = nullptr);

    std::optional<QString> baseDirectory;
    std::optional<QString> vaultDirectory;

    struct Registration {
        QString token;
        QString url;
    };
    Registration registerEditorDocument(const QString& text);
    void removeEditorDocument(const QString& token);
    void clearEditorDocuments();
    std::optional<QByteArray> editorDocument(const QString& token) const;

    // The page document; served under a fresh token so a reload never sees
    // an older one.
    QUrl setLaunchPage(const QByteArray& html);

    // The attachment file behind a reference, for drags and links.
    std::optional<QString> resolveAttachmentFile(const QString& reference) const;

    static std::optional<QByteArray> renderPDFPagePNG(const QString& filePath, int page);

    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    mutable QMutex m_payloadLock;
    QHash<QString, QByteArray> m_payloads;
    QString m_launchToken;
    QByteArray m_launchPage;
};
