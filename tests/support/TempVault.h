#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A vault folder of real files in a temporary directory, removed when the
// object goes out of scope.
class TempVault {
public:
    TempVault();

    bool isValid() const { return m_dir.isValid(); }
    // Absolute, canonical path of the vault root (no trailing slash).
    QString path() const { return m_root; }
    // Absolute path of a vault-relative path.
    QString filePath(const QString& relativePath) const;

    // Writes bytes to a vault-relative path, creating folders on the way.
    QString write(const QString& relativePath, const QByteArray& bytes) const;
    QString write(const QString& relativePath, const QString& text) const;
    QString mkdir(const QString& relativePath) const;

    // Reads a vault-relative file; empty when it does not exist.
    QByteArray read(const QString& relativePath) const;
    bool exists(const QString& relativePath) const;

private:
    QTemporaryDir m_dir;
    QString m_root;
};
