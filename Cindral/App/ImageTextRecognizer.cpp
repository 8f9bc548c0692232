#include "App/ImageTextRecognizer.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <charconv>
#include <sys/stat.h>

namespace ImageTextRecognizer {

namespace {

QMutex& engineMutex()
{
    static QMutex mutex;
    return mutex;
}

Engine& installedEngine()
{
    static Engine engine = systemEngine();
    return engine;
}

struct Cache {
    QMutex mutex;
    QHash<QString, QString> entries;
};

Cache& cache()
{
    static Cache instance;
    return instance;
}

// Seconds since 1970 with the file system's full precision; 0 when unknown.
double modificationSeconds(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) / 1e9;
}

QStringList runTesseract(const QString& program, const QImage& image)
{
    // The program reads fewer formats than the image reader does; a PNG
    // copy works for every image that loaded.
    QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    const QString input = folder.filePath(QStringLiteral("image.png"));
    if (!image.save(input, "PNG"))
        return {};
    QProcess process;
    process.setProgram(program);
    process.setArguments({input, QStringLiteral("stdout")});
    process.start(QIODevice::ReadOnly);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    QStringList lines;
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        QString kept = line;
        kept.remove(QLatin1Char('\f'));
        if (!kept.trimmed().isEmpty())
            lines.append(kept.trimmed());
    }
    return lines;
}

} // namespace

Engine systemEngine()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("tesseract"));
    if (program.isEmpty())
        return [](const QImage&) { return QStringList(); };
    return [program](const QImage& image) { return runTesseract(program, image); };
}

void setEngine(Engine engine)
{
    QMutexLocker locker(&engineMutex());
    installedEngine() = std::move(engine);
}

const QSet<QString>& imageFileExtensions()
{
    static const QSet<QString> extensions = {
        QStringLiteral("png"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("gif"),
        QStringLiteral("heic"), QStringLiteral("heif"), QStringLiteral("webp"), QStringLiteral("tiff"),
        QStringLiteral("tif"),  QStringLiteral("bmp")};
    return extensions;
}

QString doubleDescription(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
    const bool plainInteger = !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))
        && !text.contains(QLatin1StringView("inf")) && !text.contains(QLatin1StringView("nan"));
    if (plainInteger)
        text += QLatin1StringView(".0");
    return text;
}

QString cacheKey(const QString& path)
{
    return path + QLatin1Char('#') + doubleDescription(modificationSeconds(path));
}

QString recognizeText(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    Engine engine;
    {
        QMutexLocker locker(&engineMutex());
        engine = installedEngine();
    }
    if (!engine)
        return {};
    return engine(image).join(QLatin1Char('\n'));
}

QString recognizedText(const QString& path)
{
    const QString key = cacheKey(path);
    Cache& shared = cache();
    {
        QMutexLocker locker(&shared.mutex);
        const auto found = shared.entries.constFind(key);
        if (found != shared.entries.constEnd())
            return *found;
    }
    // Recognition is slow; other callers may use the cache meanwhile.
    const QString text = recognizeText(path);
    QMutexLocker locker(&shared.mutex);
    if (shared.entries.size() >= cacheCapacity)
        shared.entries.clear();
    shared.entries.insert(key, text);
    return text;
}

int cachedEntryCount()
{
    Cache& shared = cache();
    QMutexLocker locker(&shared.mutex);
    return static_cast<int>(shared.entries.size());
}

void clearCache()
{
    Cache& shared = cache();
    QMutexLocker locker(&shared.mutex);
    shared.entries.clear();
}

} // namespace ImageTextRecognizer
