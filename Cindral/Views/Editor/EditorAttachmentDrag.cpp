#include "Views/Editor/EditorAttachmentDrag.h"

#include "Vault/VaultPathContainment.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace EditorAttachmentDrag {

QString htmlSpan(const QString& displayName)
{
    QString escaped = displayName;
    // The ampersand goes first so that the later entities stay as they are.
    escaped.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    escaped.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    escaped.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    escaped.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return QStringLiteral("<span data-tarvel-attachment=\"true\">") + escaped + QStringLiteral("</span>");
}

bool mayLeave(const QString& source, const QString& scopeFolder)
{
    const QFileInfo info(source);
    if (scopeFolder.isEmpty() || !info.exists() || info.isSymLink() || !info.isFile())
        return false;
    // Both as written and with links resolved, so that a linked folder
    // cannot lead out of the vault.
    return cindral::VaultPathContainment::contains(source, scopeFolder, true)
        && cindral::VaultPathContainment::contains(info.canonicalFilePath(),
                                                   cindral::VaultPathContainment::canonical(scopeFolder), true);
}

std::expected<void, WriteError> writePromisedFile(const QString& source, const QString& scopeFolder,
                                                  const QString& destination)
{
    if (!mayLeave(source, scopeFolder))
        return std::unexpected(WriteError::noPermission);
    if (!QFile::copy(source, destination))
        return std::unexpected(WriteError::copyFailed);
    return {};
}

QMimeData* makeMimeData(const QString& markdown, const QString& displayName, const QImage& image,
                        const QString& source, const QString& scopeFolder)
{
    auto* data = new QMimeData;
    if (mayLeave(source, scopeFolder)) {
        data->setUrls({QUrl::fromLocalFile(source)});
        data->setData(QLatin1String(promiseMimeType), source.toUtf8());
    }
    data->setText(markdown);
    data->setHtml(htmlSpan(displayName));
    if (!image.isNull())
        data->setImageData(image);
    return data;
}

QPoint imageOrigin(double x, double y, const QSize& viewSize)
{
    const auto clampAxis = [](double value, int extent) {
        const double upper = std::max(0, extent - 64);
        return static_cast<int>(std::clamp(value - 32, 0.0, upper));
    };
    return {clampAxis(x, viewSize.width()), clampAxis(y, viewSize.height())};
}

} // namespace EditorAttachmentDrag
