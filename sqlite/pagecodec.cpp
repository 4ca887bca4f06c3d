#include "sqlite/pagecodec.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstring>

namespace {

const uchar HeaderText[16] = { 'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', 0 };
const int HeaderTextSize = 16;
const int PlainHeaderEnd = 24; // stored bytes 16..24 are the plain ones
const int HeaderCipherSize = PageCodec::ChainSize - HeaderTextSize;
const int StoredCipherEnd = PlainHeaderEnd + HeaderCipherSize - HeaderTextSize;

// Fetched once: a fetch per call would cost more than the work itself.
const EVP_CIPHER *aes256cbc()
{
    static EVP_CIPHER *cipher = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    return cipher;
}

const EVP_CIPHER *aes256ecb()
{
    static EVP_CIPHER *cipher = EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr);
    return cipher;
}

void xorInto(uchar *target, const uchar *source, int size)
{
    for (int i = 0; i < size; i += 8) {
        quint64 a, b;
        std::memcpy(&a, target + i, 8);
        std::memcpy(&b, source + i, 8);
        a ^= b;
        std::memcpy(target + i, &a, 8);
    }
}

const EVP_MD *sha256Digest()
{
    static EVP_MD *digest = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    return digest;
}

} // namespace

PageCodec::PageCodec(const QByteArray &key)
    : context(EVP_CIPHER_CTX_new()), blockContext(EVP_CIPHER_CTX_new()), digest(EVP_MD_CTX_new())
{
    // The ciphers are set once: naming them again at every key would build their
    // contexts anew each time. Padding stays off, as every length is whole blocks.
    ready = EVP_CipherInit_ex2(context, aes256cbc(), nullptr, nullptr, 1, nullptr)
            && EVP_CIPHER_CTX_set_padding(context, 0)
            && EVP_CipherInit_ex2(blockContext, aes256ecb(), nullptr, nullptr, 0, nullptr)
            && EVP_CIPHER_CTX_set_padding(blockContext, 0);
    unsigned int size = 0;
    EVP_Digest(key.constData(), size_t(key.size()), databaseKey, &size, sha256Digest(), nullptr);
}

PageCodec::~PageCodec()
{
    OPENSSL_cleanse(databaseKey, sizeof databaseKey);
    OPENSSL_cleanse(pageKey, sizeof pageKey);
    EVP_CIPHER_CTX_free(context);
    EVP_CIPHER_CTX_free(blockContext);
    EVP_MD_CTX_free(digest);
}

void PageCodec::sha256(const uchar *prefix, Region region, quint64 page, uchar *out)
{
    uchar tail[9];
    tail[0] = uchar(region);
    for (int i = 0; i < 8; ++i)
        tail[1 + i] = uchar(page >> (8 * i));
    unsigned int size = 0;
    EVP_DigestInit_ex2(digest, sha256Digest(), nullptr);
    EVP_DigestUpdate(digest, prefix, 32);
    EVP_DigestUpdate(digest, tail, sizeof tail);
    EVP_DigestFinal_ex(digest, out, &size);
}

void PageCodec::derive(Region region, quint64 page)
{
    if (derived && derivedRegion == region && derivedPage == page)
        return;
    uchar full[32];
    sha256(databaseKey, region, page, pageKey);
    sha256(pageKey, region, page, full);
    std::memcpy(ivBase, full, sizeof ivBase);
    derivedRegion = region;
    derivedPage = page;
    derived = true;
}

bool PageCodec::encrypt(Region region, quint64 page, int firstChain, int count, uchar *data)
{
    if (firstChain < 0 || count < 0 || firstChain + count > ChainsPerPage)
        return false;
    derive(region, page);
    if (!ready || !EVP_CipherInit_ex2(context, nullptr, pageKey, nullptr, 1, nullptr))
        return false;
    for (int chain = firstChain; chain < firstChain + count; ++chain) {
        uchar iv[16];
        chainIv(chain, iv);
        int written = 0;
        uchar *block = data + (chain - firstChain) * ChainSize;
        if (!EVP_CipherInit_ex2(context, nullptr, nullptr, iv, -1, nullptr)
            || !EVP_CipherUpdate(context, block, &written, block, ChainSize) || written != ChainSize)
            return false;
    }
    return true;
}

// CBC decryption is block-wise decryption followed by an XOR with the cipher block
// before (the IV for the first): one ECB pass over all chains costs far less than
// restarting the cipher for every chain.
bool PageCodec::decrypt(Region region, quint64 page, int firstChain, int count, uchar *data)
{
    if (firstChain < 0 || count < 0 || firstChain + count > ChainsPerPage)
        return false;
    if (count == 0)
        return true;
    derive(region, page);
    uchar plain[CodecPageSize];
    const int size = count * ChainSize;
    int written = 0;
    if (!ready || !EVP_CipherInit_ex2(blockContext, nullptr, pageKey, nullptr, 0, nullptr)
        || !EVP_CipherUpdate(blockContext, plain, &written, data, size) || written != size)
        return false;
    for (int i = 0; i < count; ++i) {
        uchar *out = plain + i * ChainSize;
        const uchar *cipher = data + i * ChainSize;
        uchar iv[16];
        chainIv(firstChain + i, iv);
        xorInto(out, iv, sizeof iv);
        xorInto(out + 16, cipher, ChainSize - 16);
    }
    std::memcpy(data, plain, size_t(size));
    return true;
}

void PageCodec::chainIv(int chain, uchar *iv) const
{
    std::memcpy(iv, ivBase, sizeof ivBase);
    iv[15] ^= uchar(chain);
}

bool PageCodec::isPlainHeader(const uchar *stored)
{
    return std::memcmp(stored, HeaderText, HeaderTextSize) == 0;
}

bool PageCodec::encryptHeader(const uchar *plain, uchar *stored)
{
    // Works on a copy, so that stored may be the plain chain itself.
    if (!isPlainHeader(plain))
        return false;
    uchar chain[ChainSize];
    std::memcpy(chain, plain, ChainSize);
    // Write and read versions 2 would send SQLite to a write-ahead log, which an
    // encrypted file never has.
    for (int i = 18; i < 20; ++i) {
        if (chain[i] == 2)
            chain[i] = 1;
    }
    std::memcpy(stored + HeaderTextSize, chain + HeaderTextSize, PlainHeaderEnd - HeaderTextSize);
    // The cipher text of bytes 16..512 goes around the plain copy of bytes 16..24.
    uchar *cipher = chain + HeaderTextSize;
    uchar padded[ChainSize] = {};
    std::memcpy(padded, cipher, HeaderCipherSize);
    derive(Database, 0);
    uchar iv[16];
    chainIv(0, iv);
    int written = 0;
    if (!ready || !EVP_CipherInit_ex2(context, nullptr, pageKey, iv, 1, nullptr)
        || !EVP_CipherUpdate(context, padded, &written, padded, HeaderCipherSize)
        || written != HeaderCipherSize)
        return false;
    std::memcpy(stored, padded, HeaderTextSize);
    std::memcpy(stored + PlainHeaderEnd, padded + HeaderTextSize, HeaderCipherSize - HeaderTextSize);
    std::memset(stored + StoredCipherEnd, 0, ChainSize - StoredCipherEnd);
    return true;
}

bool PageCodec::decryptHeader(const uchar *stored, uchar *plain)
{
    // Copies first, so that plain may be the stored chain itself.
    uchar cipher[ChainSize];
    uchar kept[PlainHeaderEnd - HeaderTextSize];
    std::memcpy(kept, stored + HeaderTextSize, sizeof kept);
    std::memcpy(cipher, stored, HeaderTextSize);
    std::memcpy(cipher + HeaderTextSize, stored + PlainHeaderEnd, HeaderCipherSize - HeaderTextSize);
    derive(Database, 0);
    uchar iv[16];
    chainIv(0, iv);
    int written = 0;
    const bool done = ready && EVP_CipherInit_ex2(context, nullptr, pageKey, iv, 0, nullptr)
                      && EVP_CipherUpdate(context, plain + HeaderTextSize, &written, cipher, HeaderCipherSize)
                      && written == HeaderCipherSize;
    const bool matches = done && std::memcmp(plain + HeaderTextSize, kept, sizeof kept) == 0;
    if (matches)
        std::memcpy(plain, HeaderText, HeaderTextSize);
    else
        std::memset(plain, 0, HeaderTextSize);
    return matches;
}
