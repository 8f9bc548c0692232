#include "Services/CaptureImageAttachment.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(CaptureImageAttachment, OnlyImagesAndVideosBecomeAttachments)
{
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QDateTime now(QDate(2026, 12, 17), QTime(9, 0), Qt::UTC);

    const std::optional<CaptureImageAttachment> image = CaptureImageAttachment::fromFile(write(QStringLiteral("Shot.PNG"), "12345"), now);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->originalName, QStringLiteral("Shot.PNG"));
    EXPECT_EQ(image->fileExtension, QStringLiteral("png"));
    EXPECT_EQ(image->byteCount, 5);
    EXPECT_EQ(image->mediaKind, CaptureImageAttachment::MediaKind::image);
    EXPECT_EQ(std::get<QString>(image->payload), dir.filePath(QStringLiteral("Shot.PNG")));
    EXPECT_EQ(image->addedAt, now);

    const std::optional<CaptureImageAttachment> video = CaptureImageAttachment::fromFile(write(QStringLiteral("clip.mov"), "x"), now);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->mediaKind, CaptureImageAttachment::MediaKind::video);
    EXPECT_NE(video->id, image->id);

    EXPECT_FALSE(CaptureImageAttachment::fromFile(write(QStringLiteral("notes.md"), "# x"), now));
}
