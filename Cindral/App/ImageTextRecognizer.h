#pragma once

#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Reads the text visible in an image file, for the Ask pipeline's note text.
// Results are kept in one process-wide cache keyed by the file's path and
// modification time, so that an unchanged image is read only once. Every
// function may be called from any thread.
namespace ImageTextRecognizer {

// The recognition engine: the lines of text found in the image, best
// candidate each, in reading order. Blocking.
using Engine = std::function<QStringList(const QImage& image)>;

// The default engine: the "tesseract" program when one is installed,
// otherwise one that finds nothing.
Engine systemEngine();
// Replaces the engine (tests, or a better engine once one is linked in).
void setEngine(Engine engine);

// Lower-case extensions of the files that count as images.
const QSet<QString>& imageFileExtensions();

// The cache entry's key: the path, "#" and the modification time in seconds
// since 1970 as the shortest decimal that reads back as the same double
// ("0.0" when the time cannot be read).
QString cacheKey(const QString& path);
// The shortest round-trip decimal text of a double, always with a fraction
// or an exponent ("1700000000.25", "12.0", "0.0").
QString doubleDescription(double value);

// Uncached recognition: the lines joined by "\n"; empty when the file is no
// readable image or holds no text.
QString recognizeText(const QString& path);
// Cached recognition. The cache holds at most `cacheCapacity` entries; the
// store that would exceed it empties it first.
QString recognizedText(const QString& path);

constexpr int cacheCapacity = 200;
int cachedEntryCount();
void clearCache();

} // namespace ImageTextRecognizer
