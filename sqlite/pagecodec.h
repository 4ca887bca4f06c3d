#pragma once

#include <QByteArray>

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;
typedef struct evp_md_ctx_st EVP_MD_CTX;

// AES-256-CBC encryption of the pages of an encrypted database file and of the page
// images of its rollback journal. All numbers below are little-endian.
//
// Keys
// - The database key K is the SHA-256 of the key bytes.
// - The file is cut into codec pages of 4096 bytes, whatever SQLite's page size. Codec
//   page n of region r ('D' the database file, 'J' the journal) has the page key
//   Kn = SHA-256(K | r | n as 8 bytes) and the IV base Vn = the first 16 bytes of
//   SHA-256(Kn | r | n as 8 bytes).
// - A codec page is eight chains of 512 bytes, each encrypted on its own with AES-256-CBC
//   under Kn; chain j takes the IV Vn with its last byte XORed with j. Every SQLite page
//   size (512 to 65536) is made of whole chains at chain-aligned offsets, so a page is
//   read and written without touching its neighbours, and a change of page size (VACUUM
//   writes the new pages through the old page size) needs nothing special.
// - The encrypted file has the length of the plain one; the bytes depend only on the
//   key, the position and the content.
//
// The header chain (chain 0 of codec page 0 of the database file), stored bytes:
//   0..16    the first cipher block of the plain bytes 16..512
//   16..24   the plain bytes 16..24 as they are (page size, file format versions,
//            reserved bytes, payload fractions), which SQLite reads before the key
//            applies to learn the page size
//   24..504  the other 30 cipher blocks of the plain bytes 16..512
//   504..512 zero
// The plain bytes 0..16 are SQLite's header text, which is not stored: decryption puts
// it back when the decrypted bytes 16..24 equal their stored copy and leaves zeros
// there otherwise, so that SQLite refuses a wrong key as "file is not a database".
// An encrypted file always stores the file format versions of the rollback journal.
//
// The journal: the page image of a record (length a page size, at offset o of the
// journal, o = 4 mod 8) is encrypted in region 'J' with codec page n = o * 16 + i for
// its i-th 4096 bytes; headers, page numbers and checksums stay as they are.
class PageCodec
{
public:
    enum Region : char { Database = 'D', Journal = 'J' };
    static const int ChainSize = 512;
    static const int CodecPageSize = 4096;
    static const int ChainsPerPage = CodecPageSize / ChainSize;

    explicit PageCodec(const QByteArray &key);
    ~PageCodec();
    PageCodec(const PageCodec &) = delete;
    PageCodec &operator=(const PageCodec &) = delete;

    // Chains first .. first + count - 1 of one codec page, in place; data holds
    // count * ChainSize bytes. The header chain is not handled here.
    bool encrypt(Region region, quint64 page, int firstChain, int count, uchar *data);
    bool decrypt(Region region, quint64 page, int firstChain, int count, uchar *data);

    // The header chain: false when the plain chain does not begin with the header text.
    bool encryptHeader(const uchar *plain, uchar *stored);
    // False on a wrong key; plain then has zeros in place of the header text.
    // Both may be given the same buffer.
    bool decryptHeader(const uchar *stored, uchar *plain);

    // Whether a stored chain begins with SQLite's header text, i.e. is not encrypted.
    static bool isPlainHeader(const uchar *stored);

private:
    void derive(Region region, quint64 page);
    void chainIv(int chain, uchar *iv) const;
    void sha256(const uchar *prefix, Region region, quint64 page, uchar *out);

    uchar databaseKey[32];
    uchar pageKey[32];
    uchar ivBase[16];
    Region derivedRegion = Database;
    quint64 derivedPage = 0;
    bool derived = false;
    EVP_CIPHER_CTX *context = nullptr; // CBC
    EVP_CIPHER_CTX *blockContext = nullptr; // ECB, for decryption
    EVP_MD_CTX *digest = nullptr;
    bool ready = false;
};
