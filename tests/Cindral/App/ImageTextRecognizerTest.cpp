#include "App/ImageTextRecognizer.h"

#include "AppTestSupport.h"

#include <QAtomicInt>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

// A recognition engine that counts its runs and finds the image's size.
class ImageTextRecognizerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        runs.storeRelaxed(0);
        ImageTextRecognizer::clearCache();
        ImageTextRecognizer::setEngine([this](const QImage& image) {
            runs.fetchAndAddRelaxed(1);
            if (image.width() == 1)
                return QStringList(); // an image without text
            return QStringList{QStringLiteral("line one"), QStringLiteral("%1x%2").arg(image.width()).arg(image.height())};
        });
    }

    void TearDown() override
    {
        ImageTextRecognizer::setEngine(ImageTextRecognizer::systemEngine());
        ImageTextRecognizer::clearCache();
    }

    QString image(const QString& name, int width, int height) const
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::white);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }

    // Sets the modification time to whole seconds plus nanoseconds.
    static void touch(const QString& path, time_t seconds, long nanoseconds)
    {
        const struct timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }

    QTemporaryDir folder;
    QAtomicInt runs;
};

} // namespace

TEST_F(ImageTextRecognizerTest, ImageExtensions)
{
    const QSet<QString>& extensions = ImageTextRecognizer::imageFileExtensions();
    EXPECT_EQ(extensions.size(), 10);
    for (const char* extension : {"png", "jpg", "jpeg", "gif", "heic", "heif", "webp", "tiff", "tif", "bmp"})
        EXPECT_TRUE(extensions.contains(QString::fromLatin1(extension))) << extension;
    EXPECT_TRUE(extensions.contains(QStringLiteral("PNG").toLower()));
    EXPECT_FALSE(extensions.contains(QStringLiteral("svg")));
    EXPECT_FALSE(extensions.contains(QStringLiteral("pdf")));
}

TEST_F(ImageTextRecognizerTest, KeysNameThePathAndTheModificationTime)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {{0, "0.0"}, {12, "12.0"}, {1700000000.25, "1700000000.25"}, {0.1, "0.1"},
                          {1700000000.123456789, "1700000000.1234567"}};
    for (const Case& c : cases)
        EXPECT_EQ(ImageTextRecognizer::doubleDescription(c.value), QString::fromLatin1(c.text)) << c.text;

    const QString path = image(QStringLiteral("a.png"), 4, 3);
    touch(path, 1700000000, 250000000);
    EXPECT_EQ(ImageTextRecognizer::cacheKey(path), path + QStringLiteral("#1700000000.25"));
    const QString missing = folder.filePath(QStringLiteral("gone.png"));
    EXPECT_EQ(ImageTextRecognizer::cacheKey(missing), missing + QStringLiteral("#0.0"));
}

TEST_F(ImageTextRecognizerTest, RecognisesOnceUntilTheFileChanges)
{
    const QString path = image(QStringLiteral("scan.png"), 4, 3);
    touch(path, 1700000000, 0);
    EXPECT_EQ(ImageTextRecognizer::recognizedText(path), QStringLiteral("line one\n4x3"));
    EXPECT_EQ(ImageTextRecognizer::recognizedText(path), QStringLiteral("line one\n4x3"));
    EXPECT_EQ(runs.loadRelaxed(), 1);

    // A new picture under the same name with a new time is read again; the
    // old entry stays until the cache is emptied.
    image(QStringLiteral("scan.png"), 6, 5);
    touch(path, 1700000001, 500000000);
    EXPECT_EQ(ImageTextRecognizer::recognizedText(path), QStringLiteral("line one\n6x5"));
    EXPECT_EQ(runs.loadRelaxed(), 2);
    EXPECT_EQ(ImageTextRecognizer::cachedEntryCount(), 2);

    // The same time again finds the entry made for it.
    touch(path, 1700000000, 0);
    EXPECT_EQ(ImageTextRecognizer::recognizedText(path), QStringLiteral("line one\n4x3"));
    EXPECT_EQ(runs.loadRelaxed(), 2);
}

TEST_F(ImageTextRecognizerTest, NothingToReadGivesEmptyTextThatIsCachedToo)
{
    QFile notes(folder.filePath(QStringLiteral("notes.png")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("# not an image\n");
    notes.close();
    const QString blank = image(QStringLiteral("blank.png"), 1, 1);
    const QString missing = folder.filePath(QStringLiteral("missing.png"));

    for (const QString& path : {notes.fileName(), missing, blank})
        EXPECT_EQ(ImageTextRecognizer::recognizedText(path), QString()) << path.toStdString();
    EXPECT_EQ(ImageTextRecognizer::cachedEntryCount(), 3);
    EXPECT_EQ(runs.loadRelaxed(), 1); // only the real image reached the engine
    ImageTextRecognizer::recognizedText(blank);
    EXPECT_EQ(runs.loadRelaxed(), 1);
}

TEST_F(ImageTextRecognizerTest, TheCacheIsEmptiedWhenItWouldHoldMoreThanItsBound)
{
    for (int i = 0; i < ImageTextRecognizer::cacheCapacity; ++i)
        ImageTextRecognizer::recognizedText(folder.filePath(QStringLiteral("missing-%1.png").arg(i)));
    EXPECT_EQ(ImageTextRecognizer::cachedEntryCount(), 200);
    // A hit does not count as a new entry.
    ImageTextRecognizer::recognizedText(folder.filePath(QStringLiteral("missing-0.png")));
    EXPECT_EQ(ImageTextRecognizer::cachedEntryCount(), 200);
    ImageTextRecognizer::recognizedText(folder.filePath(QStringLiteral("one-more.png")));
    EXPECT_EQ(ImageTextRecognizer::cachedEntryCount(), 1);
}

TEST_F(ImageTextRecognizerTest, CallersOnSeveralThreadsShareOneCache)
{
    const QString path = image(QStringLiteral("shared.png"), 4, 3);
    std::vector<std::thread> threads;
    std::vector<QString> results(8);
    for (size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&, i] { results[i] = ImageTextRecognizer::recognizedText(path); });
    for (std::thread& thread : threads)
        thread.join();
    for (const QString& result : results)
        EXPECT_EQ(result, QStringLiteral("line one\n4x3"));
    EXPECT_EQ(ImageTextRecognizer::cachedEntryCount(), 1);
    EXPECT_GE(runs.loadRelaxed(), 1);
}
