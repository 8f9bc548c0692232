#include "Editor/MarkdownPreviewContext.h"
#include "Editor/MarkdownPreviewLoader.h"
#include "Editor/MarkdownPreviewRequests.h"
#include "Security/NoteEncryption.h"

#include "TempVault.h"

#include <gtest/gtest.h>

using namespace cindral;

namespace {

MarkdownPreviewLoader loaderOf(const QString& text)
{
    return MarkdownPreviewLoader([text](const QString&) -> std::expected<QString, PreviewReadError> { return text; });
}

} // namespace

TEST(MarkdownPreviewLoaderTest, FragmentsCutSectionsAndBlocks)
{
    const QString note = u"# Plan\nIntro\n## Next Steps\nDo it\n### Detail\nMore\n## Later\nEnd\n# Other\n"_qs;
    struct Case {
        QString fragment;
        QString expected;
    };
    const Case cases[] = {
        {QString(), note},
        {u"next steps"_qs, u"## Next Steps\nDo it\n### Detail\nMore\n"_qs},
        {u"Detail"_qs, u"### Detail\nMore\n"_qs},
        {u"plan"_qs, u"# Plan\nIntro\n## Next Steps\nDo it\n### Detail\nMore\n## Later\nEnd\n"_qs},
        {u"Other"_qs, u"# Other\n"_qs},
        {u"Missing"_qs, note},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkdownPreviewLoader::excerpt(note, c.fragment), c.expected) << c.fragment.toStdString();

    const QString blocks = u"first line\n  A claim ^abc1 here  \nlast ^abc1\n"_qs;
    EXPECT_EQ(MarkdownPreviewLoader::excerpt(blocks, u"^abc1"_qs), u"A claim  here"_qs);
    EXPECT_EQ(MarkdownPreviewLoader::excerpt(blocks, u"^zzz"_qs), blocks);
}

TEST(MarkdownPreviewLoaderTest, LoadCapsRefusesLockedNotesAndHonoursCancellation)
{
    const QString longText = QString(5000, u'x') + QStringLiteral("e\u0301");
    auto loader = loaderOf(longText);
    const auto preview = loader.load(u"/v/a.md"_qs, QString());
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->size(), MarkdownPreviewLoader::maxCharacters);

    const QString sealed = NoteEncryption::seal(u"secret"_qs, QByteArray(32, 'k')).value();
    auto locked = loaderOf(sealed);
    EXPECT_EQ(locked.load(u"/v/a.md"_qs, QString()), std::nullopt);

    int asked = 0;
    auto counting = loaderOf(u"text"_qs);
    EXPECT_EQ(counting.load(u"/v/a.md"_qs, QString(), [&] { return ++asked >= 2; }), std::nullopt);
    EXPECT_EQ(asked, 2); // gave up right after reading

    MarkdownPreviewLoader failing([](const QString&) -> std::expected<QString, PreviewReadError> {
        return std::unexpected(PreviewReadError::unreadable);
    });
    EXPECT_EQ(failing.load(u"/v/a.md"_qs, QString()), std::nullopt);
}

TEST(MarkdownPreviewLoaderTest, ReadCoordinatedFromDisk)
{
    TempVault vault;
    vault.write(u"good.md"_qs, QByteArray("# Title\nbody\n"));
    vault.write(u"bad.md"_qs, QByteArray("ok \xff"));
    vault.write(u".cloud.md.icloud"_qs, QByteArray("placeholder"));

    EXPECT_EQ(MarkdownPreviewLoader::readCoordinated(vault.filePath(u"good.md"_qs)).value(), u"# Title\nbody\n"_qs);
    EXPECT_EQ(MarkdownPreviewLoader::readCoordinated(vault.filePath(u"bad.md"_qs)).error(), PreviewReadError::invalidEncoding);
    EXPECT_EQ(MarkdownPreviewLoader::readCoordinated(vault.filePath(u"missing.md"_qs)).error(), PreviewReadError::unreadable);
    EXPECT_EQ(MarkdownPreviewLoader::readCoordinated(vault.filePath(u"cloud.md"_qs)).error(), PreviewReadError::notDownloaded);

    EXPECT_EQ(MarkdownPreviewLoader::shared().load(vault.filePath(u"good.md"_qs), u"title"_qs), u"# Title\nbody\n"_qs);
    EXPECT_EQ(MarkdownPreviewLoader::shared().load(vault.filePath(u"bad.md"_qs), QString()), std::nullopt);
}

TEST(MarkdownPreviewContextTest, QualifiesWikiLinks)
{
    QStringList asked;
    const auto resolve = [&](const QString& name) -> std::optional<QString> {
        asked << name;
        if (name == u"Root"_qs)
            return u"Root.md"_qs;
        if (name == u"Deep"_qs)
            return u"folder/Deep.md"_qs;
        if (name == u"Odd"_qs)
            return u"we[ird].md"_qs;
        return std::nullopt;
    };
    const QString text = u"---\ntitle: [[Root]]\n---\n[[Root]] [[Deep#Part|Alias]] [[ Deep ]] [[#Local]] [[Nowhere]] [[Odd]] [[Root]]"_qs;
    const QString out = MarkdownPreviewContext::qualifyingNoteLinks(text, u"notes/Source.md"_qs, resolve);
    EXPECT_EQ(out, u"---\ntitle: [[Root]]\n---\n[[./Root.md|Root]] [[folder/Deep.md#Part|Alias]] [[folder/Deep.md|Deep]] "
                   u"[[notes/Source.md#Local|#Local]] [[Nowhere]] [[Odd]] [[./Root.md|Root]]"_qs);
    // Each distinct name is resolved once, even when it does not resolve.
    EXPECT_EQ(asked, (QStringList{u"Root"_qs, u"Deep"_qs, u"Nowhere"_qs, u"Odd"_qs}));
}

TEST(MarkdownPreviewRequestsTest, StaleResultsAreDropped)
{
    MarkdownPreviewRequests requests;
    std::optional<QString> result = u"unset"_qs;
    MarkdownPreviewRequests::Reply pending;
    requests.resolve([&](const auto&, MarkdownPreviewRequests::Reply reply) { pending = reply; },
                     [&](std::optional<QString> value) { result = value; });
    EXPECT_EQ(requests.inFlightCount(), 1);
    requests.invalidate(false);
    EXPECT_EQ(requests.inFlightCount(), 0);
    pending(u"late"_qs);
    EXPECT_EQ(result, std::nullopt);

    // A request started after the invalidate delivers.
    requests.resolve([](const auto&, MarkdownPreviewRequests::Reply reply) { reply(u"fresh"_qs); },
                     [&](std::optional<QString> value) { result = value; });
    EXPECT_EQ(result, u"fresh"_qs);

    // Cancelling the returned handle drops the result; the work sees the cancellation.
    bool workSawCancel = false;
    auto handle = requests.resolve(
        [&](const MarkdownPreviewRequests::Cancellation& c, MarkdownPreviewRequests::Reply reply) {
            pending = [c, reply, &workSawCancel](std::optional<QString> v) {
                workSawCancel = c.isCancelled();
                reply(v);
            };
        },
        [&](std::optional<QString> value) { result = value; });
    handle.cancel();
    pending(u"cancelled"_qs);
    EXPECT_TRUE(workSawCancel);
    EXPECT_EQ(result, std::nullopt);
}

TEST(MarkdownPreviewRequestsTest, ClosedRequestsNeverRunWork)
{
    std::optional<QString> result = u"unset"_qs;
    MarkdownPreviewRequests::Reply pending;
    bool invalidatedWorkCancelled = false;
    MarkdownPreviewRequests::Cancellation inFlight;
    {
        MarkdownPreviewRequests requests;
        inFlight = requests.resolve([&](const auto&, MarkdownPreviewRequests::Reply reply) { pending = reply; },
                                    [&](std::optional<QString> value) { result = value; });
        requests.invalidate(true);
        invalidatedWorkCancelled = inFlight.isCancelled();
        bool ran = false;
        std::optional<QString> closedResult = u"unset"_qs;
        requests.resolve([&](const auto&, MarkdownPreviewRequests::Reply) { ran = true; },
                         [&](std::optional<QString> value) { closedResult = value; });
        EXPECT_FALSE(ran);
        EXPECT_EQ(closedResult, std::nullopt);
        EXPECT_TRUE(requests.isClosed());
    }
    EXPECT_TRUE(invalidatedWorkCancelled);
    // A reply after the owner is gone is dropped safely.
    pending(u"after teardown"_qs);
    EXPECT_EQ(result, std::nullopt);
}
