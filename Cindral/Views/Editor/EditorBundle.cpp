#include "Views/Editor/EditorBundle.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#ifndef TARVEL_EDITOR_BUNDLE_DIR
#define TARVEL_EDITOR_BUNDLE_DIR ""
#endif

namespace EditorBundle {

namespace {

QString& overrideSlot()
{
    static QString slot;
    return slot;
}

std::optional<QByteArray> readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace

void setDirectoryOverride(const QString& path)
{
    overrideSlot() = path;
}

std::optional<QString> directory()
{
    QStringList candidates;
    if (!overrideSlot().isEmpty())
        candidates << overrideSlot();
    candidates << QStringLiteral(TARVEL_EDITOR_BUNDLE_DIR);
    if (QCoreApplication::instance()) {
        const QString appDir = QCoreApplication::applicationDirPath();
        candidates << appDir + QStringLiteral("/editor") << appDir + QStringLiteral("/../share/tarvel/editor");
    }
    for (const QString& dir : candidates) {
        if (!dir.isEmpty() && QFileInfo(dir + QStringLiteral("/tarvel-codemirror.js")).isFile())
            return QDir(dir).absolutePath();
    }
    return std::nullopt;
}

const std::optional<QByteArray>& bytes()
{
    static const std::optional<QByteArray> cached = []() -> std::optional<QByteArray> {
        const auto dir = directory();
        if (!dir)
            return std::nullopt;
        auto data = readFile(*dir + QStringLiteral("/tarvel-codemirror.js"));
        if (!data)
            return std::nullopt;
        QStringDecoder decoder(QStringDecoder::Utf8);
        (void)QString(decoder(*data));
        if (decoder.hasError())
            return std::nullopt;
        return data;
    }();
    return cached;
}

QString contentVersion(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16));
}

QString version()
{
    static const QString cached = [] {
        const auto& data = bytes();
        return data ? contentVersion(*data) : QString();
    }();
    return cached;
}

std::optional<QString> diagramLibrarySource()
{
    const auto dir = directory();
    if (!dir)
        return std::nullopt;
    const auto data = readFile(*dir + QStringLiteral("/mermaid.min.js"));
    if (!data)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(*data);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QByteArray webChannelScript()
{
    static const QByteArray cached = [] {
        QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return cached;
}

} // namespace EditorBundle
