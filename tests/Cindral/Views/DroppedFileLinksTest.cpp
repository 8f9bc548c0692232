#include "Services/DroppedFileLinks.h"

#include <QMimeData>

#include <gtest/gtest.h>

using namespace DroppedFileLinks;

TEST(DroppedFileLinks, OneLinkPerFileWhateverTheSource)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/v/docs/report.pdf")),
                  QUrl::fromLocalFile(QStringLiteral("/v/docs/../docs/report.pdf")),
                  QUrl(QStringLiteral("https://example.com/x.pdf"))});
    data.setText(QStringLiteral("/v/My Data.csv\nfile:///v/docs/report.pdf\nnot a path"));
    const QList<QUrl> urls = droppedFileURLs(data);
    ASSERT_EQ(urls.size(), 2);
    EXPECT_EQ(urls[0].toLocalFile(), QStringLiteral("/v/docs/report.pdf"));
    EXPECT_EQ(urls[1].toLocalFile(), QStringLiteral("/v/My Data.csv"));
    EXPECT_EQ(fileURL(QStringLiteral("file:///v/a.md\n"))->toLocalFile(), QStringLiteral("/v/a.md"));
    EXPECT_FALSE(fileURL(QStringLiteral("  \n")));
}

TEST(DroppedFileLinks, MediaIsLeftToAttachments)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/v/photo.JPG")), QUrl::fromLocalFile(QStringLiteral("/v/clip.MOV")),
                  QUrl::fromLocalFile(QStringLiteral("/v/song.mp3")), QUrl::fromLocalFile(QStringLiteral("/v/paper.pdf")),
                  QUrl::fromLocalFile(QStringLiteral("/v/table.csv")), QUrl::fromLocalFile(QStringLiteral("/v/Makefile"))});
    QStringList kept;
    for (const QUrl& url : droppedNonMediaFileURLs(data))
        kept << url.fileName();
    EXPECT_EQ(kept, (QStringList{QStringLiteral("paper.pdf"), QStringLiteral("table.csv"), QStringLiteral("Makefile")}));
}

TEST(DroppedFileLinks, LinksEscapeLabelsAndPaths)
{
    EXPECT_EQ(markdownFileLink(QUrl::fromLocalFile(QStringLiteral("/v/a [draft] b.md"))),
              QStringLiteral("[a \\[draft\\] b.md](file:///v/a%20%5Bdraft%5D%20b.md)"));
    EXPECT_EQ(percentEscapedLinkPath(QStringLiteral("/v/50% & more:x.txt")), QStringLiteral("/v/50%25%20%26%20more:x.txt"));
    EXPECT_EQ(markdownFileLinks({QUrl::fromLocalFile(QStringLiteral("/v/a.md")), QUrl::fromLocalFile(QStringLiteral("/v/x/../a.md")),
                                 QUrl::fromLocalFile(QStringLiteral("/v/b.md"))}),
              QStringLiteral("[a.md](file:///v/a.md)\n[b.md](file:///v/b.md)"));
    EXPECT_EQ(markdownFileLinks({}), QString());
}
