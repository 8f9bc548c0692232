#include "Security/Sha256.h"

#include <openssl/evp.h>

#include <climits>

namespace cindral::Sha256 {

namespace {

EVP_MD_CTX* ctxOf(void* p) { return static_cast<EVP_MD_CTX*>(p); }

} // namespace

Hasher::Hasher()
    : m_ctx(EVP_MD_CTX_new())
{
    // Allocation or init failure leaves a null context; finish() then gives an empty digest.
    if (m_ctx && EVP_DigestInit_ex(ctxOf(m_ctx), EVP_sha256(), nullptr) != 1) {
        EVP_MD_CTX_free(ctxOf(m_ctx));
        m_ctx = nullptr;
    }
}

Hasher::~Hasher()
{
    EVP_MD_CTX_free(ctxOf(m_ctx));
}

void Hasher::add(const QByteArray& data)
{
    add(data.constData(), data.size());
}

void Hasher::add(const char* data, qsizetype length)
{
    if (!m_ctx)
        return;
    while (length > 0) {
        const size_t n = size_t(std::min<qsizetype>(length, INT_MAX));
        EVP_DigestUpdate(ctxOf(m_ctx), data, n);
        data += n;
        length -= qsizetype(n);
    }
}

QByteArray Hasher::finish()
{
    if (!m_ctx)
        return {};
    QByteArray digest(digestSize, Qt::Uninitialized);
    unsigned int length = 0;
    const bool ok = EVP_DigestFinal_ex(ctxOf(m_ctx), reinterpret_cast<unsigned char*>(digest.data()), &length) == 1;
    EVP_DigestInit_ex(ctxOf(m_ctx), EVP_sha256(), nullptr);
    if (!ok || length != unsigned(digestSize))
        return {};
    return digest;
}

QByteArray hash(const QByteArray& data)
{
    Hasher hasher;
    hasher.add(data);
    return hasher.finish();
}

QString hexDigest(const QByteArray& data)
{
    return QString::fromLatin1(hash(data).toHex());
}

QString hexDigest(const QString& text)
{
    return hexDigest(text.toUtf8());
}

} // namespace cindral::Sha256
