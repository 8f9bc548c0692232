#include "Vault/AttachmentInsertion.h"

#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"
#include "Vault/PercentEncoding.h"
#include "Vault/VaultAttachmentResolver.h"

#include <QFile>
#include <QSet>

#include <sys/stat.h>

namespace cindral::AttachmentInsertion {

namespace {

QString escapedLabel(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('['), QStringLiteral("\\["));
    escaped.replace(QLatin1Char(']'), QStringLiteral("\\]"));
    return escaped;
}

bool isRegularFile(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

QString toString(Kind kind)
{
    switch (kind) {
    case Kind::image: return QStringLiteral("image");
    case Kind::attachment: return QStringLiteral("attachment");
    case Kind::audio: return QStringLiteral("audio");
    case Kind::video: return QStringLiteral("video");
    }
    return {};
}

std::optional<Kind> kindFromString(const QString& raw)
{
    for (Kind kind : {Kind::image, Kind::attachment, Kind::audio, Kind::video}) {
        if (toString(kind) == raw)
            return kind;
    }
    return std::nullopt;
}

QString encodedPath(const QString& path)
{
    return QString::fromLatin1(path.toUtf8().toPercentEncoding("!$&'*+,/:=@"));
}

QString markdown(const QString& relativePath)
{
    static const QSet<QString> embeddable{
        QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
        QStringLiteral("webp"), QStringLiteral("svg"), QStringLiteral("bmp"), QStringLiteral("avif"),
        QStringLiteral("heic"), QStringLiteral("heif"), QStringLiteral("tif"), QStringLiteral("tiff"),
        QStringLiteral("mp4"), QStringLiteral("webm"), QStringLiteral("mov"), QStringLiteral("m4v"),
        QStringLiteral("mp3"), QStringLiteral("m4a"), QStringLiteral("wav"), QStringLiteral("aac"),
        QStringLiteral("flac"), QStringLiteral("ogg"),
    };
    const QString encoded = encodedPath(relativePath);
    const QString name = relativePath.mid(relativePath.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot > 0 ? UnicodeText::lowercased(name.mid(dot + 1)) : QString();
    if (extension == QLatin1String("pdf"))
        return QStringLiteral("![[") + encoded + QStringLiteral("#page=1]]");
    if (embeddable.contains(extension))
        return QStringLiteral("![[") + encoded + QStringLiteral("]]");
    return QLatin1Char('[') + escapedLabel(name) + QStringLiteral("](") + encoded + QLatin1Char(')');
}

QString imageMarkdown(const QString& relativePath, const QString& alt)
{
    QString escaped = escapedLabel(alt);
    escaped.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QStringLiteral("![") + escaped + QStringLiteral("](") + encodedPath(relativePath) + QLatin1Char(')');
}

std::optional<QString> resolve(const QString& reference, const std::optional<QString>& noteDirectory,
                               const std::optional<QString>& vaultDirectory)
{
    const QString decoded = PercentEncoding::decodedOrUnchanged(reference);
    if (decoded.startsWith(QLatin1Char('/')))
        return std::nullopt;
    static const auto scheme = IcuRegex::compile(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (scheme && scheme->contains(decoded))
        return std::nullopt;
    for (const std::optional<QString>& base : {vaultDirectory, noteDirectory}) {
        if (!base)
            continue;
        const std::optional<QString> found = VaultAttachmentResolver::resolve(
            decoded, *base, vaultDirectory, VaultAttachmentResolver::defaultFileEnumerationCap);
        if (found && isRegularFile(*found))
            return found;
    }
    return std::nullopt;
}

} // namespace cindral::AttachmentInsertion
