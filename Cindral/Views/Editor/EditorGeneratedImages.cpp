#include "Views/Editor/EditorGeneratedImages.h"

#include "Services/EditorAttachmentSaving.h"

#include "Platform/UnicodeText.h"
#include "Vault/AttachmentInsertion.h"
#include "Vault/VaultPathContainment.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace EditorGeneratedImages {

QString conceptFrom(const QString& selectedText)
{
    static const QRegularExpression lineBreaks(QStringLiteral("\r\n|\r|\n|\u2028|\u2029"));
    QStringList lines;
    for (const QString& line : selectedText.split(lineBreaks)) {
        const QString trimmed = cindral::UnicodeText::trimmedWhitespace(line);
        if (!trimmed.isEmpty())
            lines << trimmed;
    }
    QString joined = lines.join(QLatin1Char(' '));
    if (cindral::UnicodeText::graphemeCount(joined) <= 200)
        return joined;
    QString head = cindral::UnicodeText::prefixGraphemes(joined, 200);
    while (head.endsWith(QLatin1Char(' ')) || head.endsWith(QLatin1Char('\t')))
        head.chop(1);
    return head + QStringLiteral("…");
}

QString altText(const QString& conceptText)
{
    QString escaped = conceptText;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('['), QLatin1String("\\["));
    escaped.replace(QLatin1Char(']'), QLatin1String("\\]"));
    escaped = cindral::UnicodeText::trimmedWhitespaceAndNewlines(escaped);
    const QString base = QStringLiteral("Generated image (Apple Image Playground)");
    return escaped.isEmpty() ? base : base + QStringLiteral(": ") + escaped;
}

QString markdown(const QString& conceptText, const QString& relativePath)
{
    return QStringLiteral("![") + altText(conceptText) + QStringLiteral("](")
        + cindral::AttachmentInsertion::encodedPath(relativePath) + QLatin1Char(')');
}

std::optional<SavedImage> save(const QByteArray& png, const QString& conceptText, const QString& folderSetting,
                               const std::optional<QString>& baseDirectory,
                               const std::optional<QString>& vaultDirectory, const QDateTime& localNow)
{
    const auto folder = EditorAttachmentSaving::attachmentsFolder(folderSetting, baseDirectory, vaultDirectory, true);
    if (!folder)
        return std::nullopt;
    const QString path = EditorAttachmentSaving::uniqueFileURL(
        *folder, QStringLiteral("Generated image ") + localNow.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".png"));
    if (!cindral::VaultPathContainment::contains(path, vaultDirectory.value_or(*folder), true))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return std::nullopt;
    if (file.write(png) != png.size() || !file.flush()) {
        file.close();
        QFile::remove(path);
        return std::nullopt;
    }
    file.close();
    const QString relative = vaultDirectory
        ? cindral::VaultPathContainment::relativePath(path, *vaultDirectory).value_or(QFileInfo(path).fileName())
        : QFileInfo(path).fileName();
    return SavedImage{path, markdown(conceptText, relative)};
}

} // namespace EditorGeneratedImages
