#include "Editor/DocumentContentRevision.h"
#include "Editor/DocumentRevisionState.h"
#include "Editor/DocumentSaveCoordinator.h"

#include <gtest/gtest.h>

using namespace cindral;

TEST(DocumentContentRevisionTest, IsFnv1aOfUtf8Bytes)
{
    EXPECT_EQ(DocumentContentRevision(QString()).value, 14695981039346656037ull);
    EXPECT_EQ(DocumentContentRevision(u"a"_qs).value, 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(DocumentContentRevision(u"foobar"_qs).value, 0x85944171f73967e8ull);
    // Different normal forms are different bytes.
    EXPECT_NE(DocumentContentRevision(QStringLiteral("\u00e9")), DocumentContentRevision(QStringLiteral("e\u0301")));
}

TEST(DocumentRevisionStateTest, Lifecycle)
{
    DocumentRevisionState state(u"saved"_qs);
    EXPECT_FALSE(state.hasUnsavedChanges());

    state.noteLiveBuffer(u"ignored"_qs);
    EXPECT_TRUE(state.hasUnsavedChanges());

    const auto scheduled = state.schedule(u"edited"_qs);
    EXPECT_EQ(scheduled, DocumentContentRevision(u"edited"_qs));
    EXPECT_EQ(state.liveBuffer, scheduled);
    EXPECT_EQ(state.scheduledSave, scheduled);
    EXPECT_EQ(state.verifiedDisk, DocumentContentRevision(u"saved"_qs));

    state.observeDisk(u"someone else"_qs);
    EXPECT_EQ(state.observedExternal, DocumentContentRevision(u"someone else"_qs));
    state.observeDisk(u"saved"_qs);
    EXPECT_EQ(state.observedExternal, std::nullopt);

    state.observeDisk(u"someone else"_qs);
    state.verifyPersisted(u"edited"_qs, u"edited more"_qs);
    EXPECT_TRUE(state.hasUnsavedChanges());
    EXPECT_EQ(state.scheduledSave, std::nullopt);
    EXPECT_EQ(state.observedExternal, std::nullopt);
    state.verifyPersisted(u"edited more"_qs, u"edited more"_qs);
    EXPECT_FALSE(state.hasUnsavedChanges());

    // A restored draft counts as unsaved.
    EXPECT_TRUE(DocumentRevisionState(QString(), u"draft"_qs).hasUnsavedChanges());
}

TEST(DocumentRevisionStateTest, EditsNeverLandOnTheVerifiedRevision)
{
    DocumentRevisionState state(u"saved"_qs);
    state.liveBuffer.value = state.verifiedDisk.value - 1;
    state.noteLiveBuffer();
    EXPECT_EQ(state.liveBuffer.value, state.verifiedDisk.value + 1);

    // Wrapping at the top of the range.
    state.verifiedDisk.value = 0;
    state.liveBuffer.value = std::numeric_limits<uint64_t>::max();
    state.noteLiveBuffer();
    EXPECT_EQ(state.liveBuffer.value, 1u);
}

TEST(DocumentRevisionStateTest, JsonKeepsEveryValueExactly)
{
    DocumentRevisionState state(u"saved"_qs);
    EXPECT_EQ(state.toJsonText(), "{\"liveBuffer\":{\"value\":" + QByteArray::number(state.liveBuffer.value)
                                      + "},\"verifiedDisk\":{\"value\":" + QByteArray::number(state.verifiedDisk.value) + "}}");
    EXPECT_EQ(DocumentRevisionState::fromJsonText(state.toJsonText()).value(), state);

    state.liveBuffer.value = std::numeric_limits<uint64_t>::max();
    state.scheduledSave = DocumentContentRevision(9007199254740993ull); // 2^53 + 1
    state.observedExternal = DocumentContentRevision(0);
    const QByteArray json = state.toJsonText();
    EXPECT_TRUE(json.contains("18446744073709551615"));
    EXPECT_EQ(DocumentRevisionState::fromJsonText(json).value(), state);

    const QByteArray spaced = R"({ "verifiedDisk" : { "value" : 12 }, "liveBuffer": {"value": 18446744073709551614},
        "scheduledSave": null, "extra": [1, "x\"y", -2.5] })";
    const auto decoded = DocumentRevisionState::fromJsonText(spaced);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->liveBuffer.value, 18446744073709551614ull);
    EXPECT_EQ(decoded->verifiedDisk.value, 12u);
    EXPECT_EQ(decoded->scheduledSave, std::nullopt);
}

TEST(DocumentRevisionStateTest, JsonDecodingErrors)
{
    const std::pair<QByteArray, DocumentJsonError> cases[] = {
        {"not json", DocumentJsonError::invalidJson},
        {"[1]", DocumentJsonError::invalidJson},
        {R"({"verifiedDisk":{"value":1}})", DocumentJsonError::valueMissing},
        {R"({"liveBuffer":{"value":1}})", DocumentJsonError::valueMissing},
        {R"({"liveBuffer":{},"verifiedDisk":{"value":1}})", DocumentJsonError::valueMissing},
        {R"({"liveBuffer":{"value":"1"},"verifiedDisk":{"value":1}})", DocumentJsonError::typeMismatch},
        {R"({"liveBuffer":{"value":-1},"verifiedDisk":{"value":1}})", DocumentJsonError::typeMismatch},
        {R"({"liveBuffer":{"value":1.5},"verifiedDisk":{"value":1}})", DocumentJsonError::typeMismatch},
        {R"({"liveBuffer":{"value":18446744073709551616},"verifiedDisk":{"value":1}})", DocumentJsonError::typeMismatch},
        {R"({"liveBuffer":3,"verifiedDisk":{"value":1}})", DocumentJsonError::typeMismatch},
        {R"({"liveBuffer":{"value":1},"verifiedDisk":{"value":1},"scheduledSave":true})", DocumentJsonError::typeMismatch},
    };
    for (const auto& [json, error] : cases) {
        const auto result = DocumentRevisionState::fromJsonText(json);
        ASSERT_FALSE(result) << json.constData();
        EXPECT_EQ(result.error(), error) << json.constData();
    }
    EXPECT_EQ(DocumentContentRevision::fromJsonText(R"({"value":7})").value().value, 7u);
}

TEST(DocumentSaveCoordinatorTest, DispositionComparesCanonicalTexts)
{
    struct Case {
        QString verified, live, disk;
        DocumentSaveDisposition expected;
    };
    using enum DocumentSaveDisposition;
    const Case cases[] = {
        {u"old"_qs, u"new"_qs, u"new"_qs, alreadyPersisted},
        {u"same"_qs, u"same"_qs, u"same"_qs, alreadyPersisted},
        {u"old"_qs, u"new"_qs, u"old"_qs, writeOriginal},
        {u"old"_qs, u"new"_qs, u"theirs"_qs, externalConflict},
        {u"old"_qs, QStringLiteral("caf\u00e9"), QStringLiteral("cafe\u0301"), alreadyPersisted},
        {QStringLiteral("caf\u00e9"), u"new"_qs, QStringLiteral("cafe\u0301"), writeOriginal},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DocumentSaveCoordinator::disposition(c.verified, c.live, c.disk), c.expected) << c.disk.toStdString();
}
