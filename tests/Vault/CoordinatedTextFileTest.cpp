#include "Vault/AtomicFile.h"
#include "Vault/CoordinatedTextFile.h"
#include "Vault/ExistingFileContents.h"
#include "Vault/ICloudFile.h"

#include "QtPrinters.h"
#include "TempVault.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>
#include <vector>

using namespace cindral;

namespace {

// The value of a result, or a marker text when it failed.
template <typename E>
std::optional<QString> valueOf(const std::expected<std::optional<QString>, E>& result)
{
    if (!result)
        return QStringLiteral("<error>");
    return *result;
}

} // namespace

TEST(ICloudFile, PlaceholdersByName)
{
    EXPECT_EQ(ICloudFile::placeholderURL(QStringLiteral("/V/a.md")), QStringLiteral("/V/.a.md.icloud"));
    EXPECT_EQ(ICloudFile::placeholderURL(QStringLiteral("/name")), QStringLiteral("/.name.icloud"));

    TempVault v;
    v.write(QStringLiteral(".gone.md.icloud"), QByteArray("plist"));
    v.write(QStringLiteral("both.md"), QByteArray("here"));
    v.write(QStringLiteral(".both.md.icloud"), QByteArray("plist"));
    EXPECT_TRUE(ICloudFile::isEvictedPlaceholder(v.filePath("gone.md")));
    EXPECT_FALSE(ICloudFile::isEvictedPlaceholder(v.filePath("both.md")));
    EXPECT_FALSE(ICloudFile::isEvictedPlaceholder(v.filePath("none.md")));
    EXPECT_FALSE(ICloudFile::isDataless(v.filePath("both.md")));
}

TEST(ExistingFileContents, DistinguishesMissingFromUnreadable)
{
    TempVault v;
    v.write(QStringLiteral("empty.md"), QByteArray());
    v.write(QStringLiteral("bom.md"), QByteArray("\xEF\xBB\xBFhi"));
    v.write(QStringLiteral("latin1.md"), QByteArray("caf\xE9"));
    v.write(QStringLiteral(".evicted.md.icloud"), QByteArray("plist"));
    v.mkdir(QStringLiteral("folder.md"));

    EXPECT_EQ(valueOf(ExistingFileContents::forRewrite(v.filePath("empty.md"))), std::optional<QString>(QString()));
    EXPECT_EQ(valueOf(ExistingFileContents::forRewrite(v.filePath("bom.md"))), std::optional<QString>(QStringLiteral("\uFEFFhi")));
    EXPECT_EQ(valueOf(ExistingFileContents::forRewrite(v.filePath("missing.md"))), std::optional<QString>());
    for (const char* name : {"latin1.md", "evicted.md", "folder.md"}) {
        const auto result = ExistingFileContents::forRewrite(v.filePath(QString::fromUtf8(name)));
        ASSERT_FALSE(result.has_value()) << name;
        EXPECT_EQ(result.error().path, v.filePath(QString::fromUtf8(name)));
    }
    // A named pipe would block a read forever.
    const QString pipe = v.filePath("pipe.md");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_FALSE(ExistingFileContents::forRewrite(pipe).has_value());
    if (::geteuid() != 0) {
        const QString locked = v.write(QStringLiteral("locked.md"), QByteArray("x"));
        ::chmod(QFile::encodeName(locked).constData(), 0);
        EXPECT_FALSE(ExistingFileContents::forRewrite(locked).has_value());
    }
}

TEST(CoordinatedTextFile, ReadsTransformsAndReplacesAtomically)
{
    TempVault v;
    const QString path = v.write(QStringLiteral("n.md"), QByteArray("one"));
    ::chmod(QFile::encodeName(path).constData(), 0640);

    std::optional<QString> seen;
    const auto written = CoordinatedTextFile::readModifyWrite(path, [&](const std::optional<QString>& current)
        -> std::expected<std::optional<QString>, QString> {
        seen = current;
        return std::optional<QString>(*current + QStringLiteral(" two \u00E9"));
    });
    EXPECT_EQ(seen, std::optional<QString>(QStringLiteral("one")));
    EXPECT_EQ(valueOf(written), std::optional<QString>(QStringLiteral("one two \u00E9")));
    EXPECT_EQ(v.read(QStringLiteral("n.md")), QStringLiteral("one two \u00E9").toUtf8());
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(v.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("n.md")});

    // Nothing returned: nothing written.
    const QDateTime before = QFileInfo(path).lastModified();
    EXPECT_EQ(valueOf(CoordinatedTextFile::readModifyWrite(path, [](const std::optional<QString>&)
        -> std::expected<std::optional<QString>, QString> { return std::optional<QString>(); })),
              std::optional<QString>());
    EXPECT_EQ(QFileInfo(path).lastModified(), before);

    // A refusing transform leaves the file whole.
    const auto refused = CoordinatedTextFile::readModifyWrite(path, [](const std::optional<QString>&)
        -> std::expected<std::optional<QString>, QString> { return std::unexpected(QStringLiteral("no")); });
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, CoordinatedTextFileError::Kind::TransformFailed);
    EXPECT_EQ(refused.error().transformMessage, QStringLiteral("no"));
    EXPECT_EQ(v.read(QStringLiteral("n.md")), QStringLiteral("one two \u00E9").toUtf8());
}

TEST(CoordinatedTextFile, NeverOverwritesWhatItCouldNotRead)
{
    TempVault v;
    v.write(QStringLiteral("bad.md"), QByteArray("\xFF\xFE binary"));
    v.write(QStringLiteral(".cloud.md.icloud"), QByteArray("plist"));
    bool called = false;
    const auto transform = [&](const std::optional<QString>&) -> std::expected<std::optional<QString>, QString> {
        called = true;
        return std::optional<QString>(QStringLiteral("clobbered"));
    };
    for (const char* name : {"bad.md", "cloud.md"}) {
        const auto result = CoordinatedTextFile::readModifyWrite(v.filePath(QString::fromUtf8(name)), transform);
        ASSERT_FALSE(result) << name;
        EXPECT_EQ(result.error().kind, CoordinatedTextFileError::Kind::Unreadable);
    }
    EXPECT_FALSE(called);
    EXPECT_EQ(v.read(QStringLiteral("bad.md")), QByteArray("\xFF\xFE binary"));
    EXPECT_FALSE(v.exists(QStringLiteral("cloud.md")));

    // A missing folder: the transform sees nothing and the write fails.
    std::optional<QString> seen = QStringLiteral("unset");
    const auto missingFolder = CoordinatedTextFile::readModifyWrite(v.filePath("no/such/n.md"),
        [&](const std::optional<QString>& current) -> std::expected<std::optional<QString>, QString> {
            seen = current;
            return std::optional<QString>(QStringLiteral("x"));
        });
    EXPECT_EQ(seen, std::nullopt);
    ASSERT_FALSE(missingFolder);
    EXPECT_EQ(missingFolder.error().kind, CoordinatedTextFileError::Kind::WriteFailed);
}

TEST(CoordinatedTextFile, SerialisesConcurrentWritersOfOnePath)
{
    TempVault v;
    const QString path = v.filePath("counter.md"); // created by the first writer
    constexpr int kThreads = 4;
    constexpr int kRounds = 15;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                const auto r = CoordinatedTextFile::readModifyWrite(path, [](const std::optional<QString>& current)
                    -> std::expected<std::optional<QString>, QString> {
                    const int n = current ? current->toInt() : 0;
                    return std::optional<QString>(QString::number(n + 1));
                });
                ASSERT_TRUE(r.has_value());
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(v.read(QStringLiteral("counter.md")), QByteArray::number(kThreads * kRounds));
}

TEST(AtomicFile, ReplacesTheTargetOfASymbolicLinkAndRefusesFolders)
{
    TempVault v;
    const QString real = v.write(QStringLiteral("real.md"), QByteArray("old"));
    ASSERT_TRUE(QFile::link(real, v.filePath("link.md")));
    ASSERT_TRUE(AtomicFile::write(v.filePath("link.md"), QByteArray("new")).has_value());
    EXPECT_TRUE(QFileInfo(v.filePath("link.md")).isSymLink());
    EXPECT_EQ(v.read(QStringLiteral("real.md")), QByteArray("new"));
    EXPECT_FALSE(AtomicFile::write(v.mkdir(QStringLiteral("dir")), QByteArray("x")).has_value());
}
