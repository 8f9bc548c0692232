#include "Security/AesGcm.h"
#include "Security/NoteEncryption.h"
#include "Security/Sha256.h"

#include <gtest/gtest.h>

using namespace cindral;
using NoteEncryption::EncryptionError;

namespace {

const QString prefix = QStringLiteral("---\ntarvel_encrypted: v1\n---\n");

QByteArray keyOf(char fill) { return QByteArray(32, fill); }

QString payloadOf(const QString& envelope)
{
    return envelope.mid(prefix.size(), envelope.size() - prefix.size() - 1);
}

} // namespace

TEST(AesGcmTest, KnownAnswerMatchesReferenceVector)
{
    // Published AES-256-GCM test vector (case 14): zero key, zero nonce, one zero block.
    const QByteArray key(32, '\0');
    const QByteArray nonce(12, '\0');
    const QByteArray plain(16, '\0');
    const auto box = AesGcm::sealWithNonce(plain, key, nonce);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->mid(12, 16).toHex(), "cea7403d4d606b6e074ec5d3baf39d18");
    EXPECT_EQ(box->right(16).toHex(), "d0d1c8a799996bf0265b98b5d48ab919");
    const auto opened = AesGcm::open(*box, key);
    ASSERT_TRUE(opened);
    EXPECT_EQ(*opened, plain);
}

TEST(AesGcmTest, RejectsBadKeysShortBoxesAndTampering)
{
    EXPECT_EQ(AesGcm::seal("x", QByteArray(16, 'k')).error(), AesGcmError::invalidKeyLength);
    EXPECT_EQ(AesGcm::open(QByteArray(27, 'b'), keyOf('k')).error(), AesGcmError::boxTooShort);

    const auto box = AesGcm::seal("secret", keyOf('k'), "header");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->size(), 12 + 6 + 16);
    EXPECT_EQ(AesGcm::open(*box, keyOf('k'), "other").error(), AesGcmError::authenticationFailed);
    for (qsizetype i = 0; i < box->size(); ++i) {
        QByteArray altered = *box;
        altered[i] = char(altered[i] ^ 0x01);
        EXPECT_EQ(AesGcm::open(altered, keyOf('k'), "header").error(), AesGcmError::authenticationFailed) << i;
    }
    // An empty plaintext still carries nonce and tag.
    const auto empty = AesGcm::seal({}, keyOf('k'));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->size(), AesGcm::minimumBoxSize);
    EXPECT_EQ(AesGcm::open(*empty, keyOf('k')).value(), QByteArray());
}

TEST(Sha256Test, KnownDigestsAndIncrementalHashing)
{
    EXPECT_EQ(Sha256::hexDigest(QByteArray()), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256::hexDigest(QStringLiteral("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    Sha256::Hasher hasher;
    hasher.add("a");
    hasher.add(QByteArray("bc"));
    EXPECT_EQ(hasher.finish(), Sha256::hash("abc"));
    // After finish the hasher starts over.
    EXPECT_EQ(hasher.finish(), Sha256::hash(QByteArray()));
}

TEST(NoteEncryptionTest, SealThenOpenGivesTheExactTextBack)
{
    const QString texts[] = {
        QString(),
        QStringLiteral("plain"),
        QStringLiteral("---\ntitle: Secret\ntags: [a]\n---\nBody [[Link]]\r\nmore\r\n  \t"),
        QString(QChar(0xFEFF)) + QStringLiteral("BOM first"),
        QStringLiteral("emoji \U0001F600 e\u0301"),
    };
    for (const QString& text : texts) {
        const auto envelope = NoteEncryption::seal(text, keyOf('a'));
        ASSERT_TRUE(envelope);
        EXPECT_TRUE(envelope->startsWith(prefix));
        EXPECT_TRUE(envelope->endsWith(u'\n'));
        EXPECT_FALSE(payloadOf(*envelope).contains(u'\n'));
        EXPECT_TRUE(NoteEncryption::isEncrypted(*envelope));
        EXPECT_EQ(NoteEncryption::open(*envelope, keyOf('a')).value(), text);
    }
}

TEST(NoteEncryptionTest, SealingTwiceDiffersAndPayloadIsStandardBase64)
{
    const auto a = NoteEncryption::seal(QStringLiteral("same"), keyOf('a'));
    const auto b = NoteEncryption::seal(QStringLiteral("same"), keyOf('a'));
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    const QByteArray box = QByteArray::fromBase64(payloadOf(*a).toLatin1());
    EXPECT_EQ(box.size(), 12 + 4 + 16);
    EXPECT_EQ(payloadOf(*a), QString::fromLatin1(box.toBase64()));
}

TEST(NoteEncryptionTest, WrongKeyOrDamagedPayloadIsAnErrorNeverText)
{
    const auto envelope = NoteEncryption::seal(QStringLiteral("The plan is secret."), keyOf('a'));
    ASSERT_TRUE(envelope);
    EXPECT_EQ(NoteEncryption::open(*envelope, keyOf('b')).error(), EncryptionError::authenticationFailed);
    EXPECT_EQ(NoteEncryption::open(*envelope, QByteArray(5, 'a')).error(), EncryptionError::authenticationFailed);

    const QString payload = payloadOf(*envelope);
    for (qsizetype i = 0; i < payload.size(); ++i) {
        QString damaged = payload;
        damaged[i] = damaged[i] == u'A' ? u'B' : u'A';
        const auto result = NoteEncryption::open(prefix + damaged + u'\n', keyOf('a'));
        ASSERT_FALSE(result) << i;
        EXPECT_TRUE(result.error() == EncryptionError::authenticationFailed
                    || result.error() == EncryptionError::malformedEnvelope);
    }
}

TEST(NoteEncryptionTest, MalformedEnvelopes)
{
    const auto envelope = NoteEncryption::seal(QStringLiteral("x"), keyOf('a'));
    ASSERT_TRUE(envelope);
    const QString payload = payloadOf(*envelope);
    const QString spaced = payload.left(8) + u' ' + payload.mid(8);
    const QString cases[] = {
        prefix,                                                     // nothing after the block
        prefix + QStringLiteral("\n  \n"),                          // only blank lines
        prefix + QString::fromLatin1(QByteArray(27, 'z').toBase64()) + u'\n', // box too short
        prefix + spaced + u'\n',                                    // space inside a line
        prefix + payload.left(payload.size() - 1) + u'\n',          // padding cut off
        prefix + QStringLiteral("not*base64\n"),
        QStringLiteral("---\ntarvel_encrypted: v1\n"),              // no closing delimiter
    };
    for (const QString& text : cases) {
        EXPECT_TRUE(NoteEncryption::isEncrypted(text)) << text.toStdString();
        EXPECT_EQ(NoteEncryption::open(text, keyOf('a')).error(), EncryptionError::malformedEnvelope)
            << text.toStdString();
    }
    EXPECT_EQ(NoteEncryption::openData(QByteArray(27, 'z'), keyOf('a')).error(), EncryptionError::malformedEnvelope);
}

TEST(NoteEncryptionTest, WrappedPayloadAndCrLfEnvelopesOpen)
{
    const QString text = QString(300, u'w');
    const auto envelope = NoteEncryption::seal(text, keyOf('a'));
    ASSERT_TRUE(envelope);
    const QString payload = payloadOf(*envelope);
    QString wrapped;
    for (qsizetype i = 0; i < payload.size(); i += 76)
        wrapped += payload.mid(i, 76) + u'\n';
    EXPECT_EQ(NoteEncryption::open(prefix + wrapped, keyOf('a')).value(), text);

    QString crlf = *envelope;
    crlf.replace(u"\n"_qs, u"\r\n"_qs);
    EXPECT_TRUE(NoteEncryption::isEncrypted(crlf));
    EXPECT_EQ(NoteEncryption::open(crlf, keyOf('a')).value(), text);
}

TEST(NoteEncryptionTest, MarkerDetection)
{
    struct Case {
        const char* text;
        std::optional<QString> value;
    };
    const Case cases[] = {
        {"plain note", std::nullopt},
        {"", std::nullopt},
        {"---\ntarvel_encrypted: v1\n---\n", u"v1"_qs},
        {"---\ntitle: A\ntarvel_encrypted : v2\n---\nbody", u"v2"_qs},
        {"---\ntarvel_encrypted:\n---\n", u""_qs},
        {"---\n\ttarvel_encrypted:\tv1 \n", u"v1"_qs}, // block never closed but marker found first
        {"---\nTarvel_Encrypted: v1\n---\n", std::nullopt},
        {"---\ntitle: A\n---\ntarvel_encrypted: v1\n", std::nullopt},
        {" ---\ntarvel_encrypted: v1\n---\n", std::nullopt},
        {"----\ntarvel_encrypted: v1\n---\n", std::nullopt},
        {"--- \ntarvel_encrypted: v1\n---\n", std::nullopt},
        {"\n---\ntarvel_encrypted: v1\n---\n", std::nullopt},
        {"---\ntitle: A\n", std::nullopt},
        {"---\rtarvel_encrypted: v1\r---\r", u"v1"_qs},
        {"---\u2028tarvel_encrypted: v1\u2029---", u"v1"_qs},
        {"---\nnocolon\ntarvel_encrypted: a: b\n---\n", u"a: b"_qs},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(NoteEncryption::encryptionMarkerValue(text), c.value) << c.text;
        EXPECT_EQ(NoteEncryption::isEncrypted(text), c.value.has_value()) << c.text;
    }
    EXPECT_EQ(NoteEncryption::open(QStringLiteral("plain"), keyOf('a')).error(), EncryptionError::notEncrypted);
}

TEST(NoteEncryptionTest, InvalidUtf8PlaintextBecomesReplacementCharacters)
{
    const auto box = NoteEncryption::sealData(QByteArray("ok\xff\xfe!"), keyOf('a'));
    ASSERT_TRUE(box);
    EXPECT_EQ(NoteEncryption::openData(*box, keyOf('a')).value(), QByteArray("ok\xff\xfe!"));
    const QString envelope = prefix + QString::fromLatin1(box->toBase64()) + u'\n';
    const QString opened = NoteEncryption::open(envelope, keyOf('a')).value();
    EXPECT_TRUE(opened.startsWith(u"ok"));
    EXPECT_TRUE(opened.endsWith(u'!'));
    EXPECT_TRUE(opened.contains(QChar(0xFFFD)));
}
