#include "Security/AesGcm.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

namespace cindral::AesGcm {

namespace {

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

const unsigned char* bytes(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

// EVP takes int lengths; feed large buffers in slices.
constexpr qsizetype sliceSize = INT_MAX / 2;

template <typename Update>
bool forEachSlice(qsizetype length, Update update)
{
    for (qsizetype offset = 0; offset < length; offset += sliceSize) {
        const int count = static_cast<int>(std::min(sliceSize, length - offset));
        if (!update(offset, count))
            return false;
    }
    return true;
}

bool addAssociatedData(EVP_CIPHER_CTX* ctx, const QByteArray& aad, bool encrypting)
{
    return forEachSlice(aad.size(), [&](qsizetype offset, int count) {
        int ignored = 0;
        const unsigned char* in = bytes(aad) + offset;
        return (encrypting ? EVP_EncryptUpdate(ctx, nullptr, &ignored, in, count)
                           : EVP_DecryptUpdate(ctx, nullptr, &ignored, in, count)) == 1;
    });
}

} // namespace

QByteArray randomBytes(qsizetype count)
{
    QByteArray out(count, Qt::Uninitialized);
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1)
        return {};
    return out;
}

std::expected<QByteArray, AesGcmError> seal(const QByteArray& plaintext, const QByteArray& key,
                                            const QByteArray& associatedData)
{
    if (key.size() != keySize)
        return std::unexpected(AesGcmError::invalidKeyLength);
    const QByteArray nonce = randomBytes(nonceSize);
    if (nonce.size() != nonceSize)
        return std::unexpected(AesGcmError::randomSourceFailed);
    return sealWithNonce(plaintext, key, nonce, associatedData);
}

std::expected<QByteArray, AesGcmError> sealWithNonce(const QByteArray& plaintext, const QByteArray& key,
                                                     const QByteArray& nonce,
                                                     const QByteArray& associatedData)
{
    if (key.size() != keySize)
        return std::unexpected(AesGcmError::invalidKeyLength);
    if (nonce.size() != nonceSize)
        return std::unexpected(AesGcmError::cipherFailed);
    CtxPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(key), bytes(nonce)) != 1
        || !addAssociatedData(ctx.get(), associatedData, true))
        return std::unexpected(AesGcmError::cipherFailed);

    QByteArray box(nonceSize + plaintext.size() + tagSize, Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(box.data());
    std::copy(nonce.cbegin(), nonce.cend(), box.begin());
    qsizetype written = nonceSize;
    const bool ok = forEachSlice(plaintext.size(), [&](qsizetype offset, int count) {
        int n = 0;
        if (EVP_EncryptUpdate(ctx.get(), out + written, &n, bytes(plaintext) + offset, count) != 1)
            return false;
        written += n;
        return true;
    });
    int tail = 0;
    if (!ok || EVP_EncryptFinal_ex(ctx.get(), out + written, &tail) != 1)
        return std::unexpected(AesGcmError::cipherFailed);
    written += tail;
    if (written != nonceSize + plaintext.size()
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, int(tagSize), out + written) != 1)
        return std::unexpected(AesGcmError::cipherFailed);
    return box;
}

std::expected<QByteArray, AesGcmError> open(const QByteArray& box, const QByteArray& key,
                                            const QByteArray& associatedData)
{
    if (box.size() < minimumBoxSize)
        return std::unexpected(AesGcmError::boxTooShort);
    if (key.size() != keySize)
        return std::unexpected(AesGcmError::invalidKeyLength);
    const qsizetype cipherLength = box.size() - minimumBoxSize;
    const unsigned char* nonce = bytes(box);
    const unsigned char* cipher = nonce + nonceSize;
    QByteArray tag = box.right(tagSize);

    CtxPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(key), nonce) != 1
        || !addAssociatedData(ctx.get(), associatedData, false))
        return std::unexpected(AesGcmError::cipherFailed);

    QByteArray plain(cipherLength, Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    qsizetype written = 0;
    const bool ok = forEachSlice(cipherLength, [&](qsizetype offset, int count) {
        int n = 0;
        if (EVP_DecryptUpdate(ctx.get(), out + written, &n, cipher + offset, count) != 1)
            return false;
        written += n;
        return true;
    });
    if (!ok || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(tagSize), tag.data()) != 1)
        return std::unexpected(AesGcmError::cipherFailed);
    int tail = 0;
    if (EVP_DecryptFinal_ex(ctx.get(), out + written, &tail) != 1) {
        // Unauthenticated plaintext must not linger in memory.
        OPENSSL_cleanse(plain.data(), size_t(plain.size()));
        return std::unexpected(AesGcmError::authenticationFailed);
    }
    return plain;
}

} // namespace cindral::AesGcm
