#include "Services/VaultFileMoveDropDelegate.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

void ensureApp()
{
    static int argc = 1;
    static char name[] = "VaultFileMoveDropDelegateTest";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

struct Row {
    QList<bool> targeted;
    QStringList moved;
    int accepted = 0;
    int failures = 0;
    bool sidebarDrag = false;
    int sidebarMoves = 0;

    VaultFileMoveDropDelegate delegate()
    {
        return {[this](bool on) { targeted.append(on); },
                [this] {
                    if (!sidebarDrag)
                        return false;
                    ++sidebarMoves;
                    return true;
                },
                [this](const QString& path) { moved.append(path); },
                [this] { ++accepted; },
                [this] { ++failures; }};
    }
};

} // namespace

TEST(VaultFileMoveDropDelegate, DecodesUrlsTextAndBytes)
{
    using D = VaultFileMoveDropDelegate;
    EXPECT_EQ(D::decodeDroppedURL(QVariant()), std::nullopt);
    EXPECT_EQ(D::decodeDroppedURL(QUrl::fromLocalFile("/v/a b.md")), QStringLiteral("/v/a b.md"));
    EXPECT_EQ(D::decodeDroppedURL(QStringLiteral("file:///v/a%20b.md")), QStringLiteral("/v/a b.md"));
    EXPECT_EQ(D::decodeDroppedURL(QStringLiteral("/v/plain.md")), QStringLiteral("/v/plain.md"));
    EXPECT_EQ(D::decodeDroppedURL(QStringLiteral("https://example.com/x")), QStringLiteral("https://example.com/x"));
    EXPECT_EQ(D::decodeDroppedURL(QByteArray("file:///v/x.md")), QStringLiteral("/v/x.md"));
    EXPECT_EQ(D::decodeDroppedURL(QByteArray("/v/y.md")), QStringLiteral("/v/y.md"));
    EXPECT_EQ(D::decodeDroppedURL(QByteArray("\xff\xfe")), std::nullopt);
    EXPECT_EQ(D::decodeDroppedURL(QVariant(42)), std::nullopt);
}

TEST(VaultFileMoveDropDelegate, MovesEachDroppedFileOrTheSidebarDrag)
{
    ensureApp();
    Row row;
    const auto delegate = row.delegate();
    delegate.entered();
    std::unique_ptr<QMimeData> drag(vaultFileDragMimeData("/v/Inbox/./a.md"));
    EXPECT_EQ(drag->text(), QStringLiteral("/v/Inbox/a.md"));
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile("/v/a.md"), QUrl::fromLocalFile("/v/b.md")});
    EXPECT_TRUE(delegate.perform(&two));
    EXPECT_TRUE(row.moved.isEmpty()); // moves start on the next turn
    QCoreApplication::processEvents();
    EXPECT_EQ(row.moved, (QStringList{"/v/a.md", "/v/b.md"}));
    EXPECT_EQ(row.accepted, 2);
    EXPECT_EQ(row.targeted, (QList<bool>{true, false}));

    QMimeData text;
    text.setText("/v/c.md");
    EXPECT_TRUE(delegate.perform(&text));
    QCoreApplication::processEvents();
    EXPECT_EQ(row.moved.last(), QStringLiteral("/v/c.md"));

    QMimeData nothing;
    nothing.setData("application/octet-stream", "x");
    EXPECT_FALSE(delegate.perform(&nothing));
    EXPECT_EQ(row.failures, 1);

    row.sidebarDrag = true;
    EXPECT_TRUE(delegate.perform(&two));
    QCoreApplication::processEvents();
    EXPECT_EQ(row.sidebarMoves, 1);
    EXPECT_EQ(row.moved.size(), 3); // the dropped items were not read
}
