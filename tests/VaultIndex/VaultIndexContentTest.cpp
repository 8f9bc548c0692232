#include "VaultIndex/VaultIndexContent.h"

#include "TempVault.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace cindral;

TEST(VaultIndexContentStatus, RawValuesRoundTripExactly)
{
    EXPECT_EQ(VaultIndexContentStatuses::toString(VaultIndexContentStatus::tooLarge), "too large to index");
    EXPECT_EQ(VaultIndexContentStatuses::fromString("too large to index"), VaultIndexContentStatus::tooLarge);
    EXPECT_EQ(VaultIndexContentStatuses::fromString("indexed"), VaultIndexContentStatus::indexed);
    EXPECT_EQ(VaultIndexContentStatuses::fromString("Indexed"), std::nullopt);
    EXPECT_EQ(VaultIndexEntryKinds::fromString("canvas"), VaultIndexEntryKind::canvas);
    EXPECT_EQ(VaultIndexEntryKinds::fromString("Note"), std::nullopt);
}

TEST(VaultIndexContent, ReadsNotesWithinTheBound)
{
    TempVault vault;
    const QString empty = vault.write("empty.md", QByteArray());
    auto content = VaultIndexContent::read(empty, VaultIndexEntryKind::note);
    ASSERT_TRUE(content);
    EXPECT_EQ(*content, (VaultIndexContent{QString(), 0, VaultIndexContentStatus::indexed}));

    const QString text = vault.write("n.md", QStringLiteral("Grüße #tag"));
    content = VaultIndexContent::read(text, VaultIndexEntryKind::note);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->text, QStringLiteral("Grüße #tag"));
    EXPECT_EQ(content->size, QStringLiteral("Grüße #tag").toUtf8().size());
}

TEST(VaultIndexContent, FilesAtAndPastTheLimit)
{
    TempVault vault;
    // Exactly the limit is indexed; one more byte is too large and never opened.
    const QString atLimit = vault.write("at.md", QByteArray(VaultIndexContent::maximumBodyBytes, 'a'));
    auto content = VaultIndexContent::read(atLimit, VaultIndexEntryKind::note);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->status, VaultIndexContentStatus::indexed);
    EXPECT_EQ(content->size, VaultIndexContent::maximumBodyBytes);
    EXPECT_EQ(content->text.size(), VaultIndexContent::maximumBodyBytes);

    const QString over = vault.filePath("over.md");
    {
        QFile file(over);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(VaultIndexContent::maximumBodyBytes + 1));
    }
    QFile::setPermissions(over, QFileDevice::Permissions()); // unreadable: proves it is not opened
    content = VaultIndexContent::read(over, VaultIndexEntryKind::note);
    ASSERT_TRUE(content);
    EXPECT_EQ(*content, (VaultIndexContent{QString(), VaultIndexContent::maximumBodyBytes + 1,
                                           VaultIndexContentStatus::tooLarge}));
    // A canvas past the limit is not decoded either.
    QFile::rename(over, vault.filePath("over.canvas"));
    content = VaultIndexContent::read(vault.filePath("over.canvas"), VaultIndexEntryKind::canvas);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->status, VaultIndexContentStatus::tooLarge);
}

TEST(VaultIndexContent, Failures)
{
    TempVault vault;
    struct Case {
        const char* name;
        QByteArray bytes;
        VaultIndexEntryKind kind;
        VaultIndexContentError::Kind error;
    };
    const Case cases[] = {
        {"bad-middle.md", QByteArray("ab\xff" "cd"), VaultIndexEntryKind::note, VaultIndexContentError::Kind::inapplicableStringEncoding},
        {"bad-last.md", QByteArray("abc\xc3"), VaultIndexEntryKind::note, VaultIndexContentError::Kind::inapplicableStringEncoding},
        {"bad.canvas", QByteArray("[1,2]"), VaultIndexEntryKind::canvas, VaultIndexContentError::Kind::notACanvas},
        {"text.canvas", QByteArray("hello"), VaultIndexEntryKind::canvas, VaultIndexContentError::Kind::notACanvas},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto content = VaultIndexContent::read(vault.write(c.name, c.bytes), c.kind);
        ASSERT_FALSE(content);
        EXPECT_EQ(content.error().kind, c.error);
    }
    const auto missing = VaultIndexContent::read(vault.filePath("gone.md"), VaultIndexEntryKind::note);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, VaultIndexContentError::Kind::fileUnavailable);
}

TEST(VaultIndexContent, CanvasBecomesItsSearchProjection)
{
    TempVault vault;
    const QByteArray canvas = R"({"nodes":[
        {"id":"1","type":"text","text":"  Plan #launch  "},
        {"id":"2","type":"file","file":"Folder/Alpha.md"},
        {"id":"3","type":"link","url":"https://example.com"},
        {"id":"4","type":"group","label":"Team"},
        {"id":"5","type":"text","text":"   "}],
      "edges":[{"id":"e","fromNode":"1","toNode":"2","label":" depends "}]})";
    const auto content = VaultIndexContent::read(vault.write("c.canvas", canvas), VaultIndexEntryKind::canvas);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->text, QStringLiteral("Plan #launch\n[[Folder/Alpha.md]]\nhttps://example.com\n# Team\ndepends"));
}
