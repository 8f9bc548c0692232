#include "TempVault.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempVault::TempVault()
    : m_dir(QDir::tempPath() + QStringLiteral("/tarvel-test-XXXXXX"))
{
    // Canonical so that tests compare against symlink-resolved paths
    // (the temporary folder itself may sit behind a link).
    m_root = QFileInfo(m_dir.path()).canonicalFilePath();
}

QString TempVault::filePath(const QString& relativePath) const
{
    return m_root + QLatin1Char('/') + relativePath;
}

QString TempVault::write(const QString& relativePath, const QByteArray& bytes) const
{
    const QString full = filePath(relativePath);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write(bytes);
    return full;
}

QString TempVault::write(const QString& relativePath, const QString& text) const
{
    return write(relativePath, text.toUtf8());
}

QString TempVault::mkdir(const QString& relativePath) const
{
    const QString full = filePath(relativePath);
    QDir().mkpath(full);
    return full;
}

QByteArray TempVault::read(const QString& relativePath) const
{
    QFile file(filePath(relativePath));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool TempVault::exists(const QString& relativePath) const
{
    return QFileInfo::exists(filePath(relativePath));
}
