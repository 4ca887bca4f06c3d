/*
 * Turns a secret into the marker followed by the Base64 form of nonce, cipher text and tag, and
 * back again. Both directions fetch the key through userKey, which reads the key file on each call
 * and makes one when none is there. protect and unprotect hold the mutex for their whole run, so
 * the private helpers may set the shared error text without locking. The free functions above them
 * only report success or failure; the members choose the message.
 */
#include "platform/linuxprotectedstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A sealed text is nonce, cipher text, tag: a 5-byte secret gives 12 + 5 + 16 = 33 bytes, which is
// 44 Base64 characters after the marker. Changing a length makes stored texts unreadable.
constexpr int keyLength = 32;
constexpr int nonceLength = 12;
constexpr int tagLength = 16;
// Authenticated but not stored in the sealed bytes: decryption must supply the same value, or the
// tag check fails.
const QByteArray associatedData = QByteArrayLiteral("vps1");

using cipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

cipherContext newContext()
{
    return cipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
}

auto bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

// data() detaches a shared array first, so OpenSSL writes into this copy alone.
auto bytes(QByteArray &data)
{
    return reinterpret_cast<unsigned char *>(data.data());
}

// Sets up AES-256-GCM for one text in either direction, with the marker's
// version as associated data.
bool startCipher(EVP_CIPHER_CTX *ctx, const QByteArray &key, const QByteArray &nonce, bool encrypting)
{
    const int direction = encrypting ? 1 : 0;
    int length = 0;
    // The order matters: the cipher is chosen first, then the nonce length, and only then are key
    // and nonce loaded. The update with a null output feeds in the associated data, which must
    // come before any text. A null context stops the chain at once.
    return ctx && EVP_CipherInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr, direction) == 1
           && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, nonceLength, nullptr) == 1
           && EVP_CipherInit_ex(ctx, nullptr, nullptr, bytes(key), bytes(nonce), direction) == 1
           && EVP_CipherUpdate(ctx, nullptr, &length, bytes(associatedData), associatedData.size()) == 1;
}

bool encrypt(const QByteArray &key, const QByteArray &nonce, const QByteArray &plain, QByteArray &sealed)
{
    cipherContext ctx = newContext();
    if (!startCipher(ctx.get(), key, nonce, true))
        return false;
    int length = 0;
    QByteArray cipher(plain.size() + tagLength, '\0');
    int written = 0;
    if (EVP_EncryptUpdate(ctx.get(), bytes(cipher), &written, bytes(plain), plain.size()) != 1)
        return false;
    if (EVP_EncryptFinal_ex(ctx.get(), bytes(cipher) + written, &length) != 1)
        return false;
    written += length;
    cipher.resize(written);
    QByteArray tag(tagLength, '\0');
    // The tag exists only after the final step has closed the encryption.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, tagLength, bytes(tag)) != 1)
        return false;
    sealed = nonce + cipher + tag;
    return true;
}

bool decrypt(const QByteArray &key, const QByteArray &sealed, QByteArray &plain)
{
    // Keeps the length passed to mid from going negative; 28 bytes, an empty cipher text, is the
    // least accepted.
    if (sealed.size() < nonceLength + tagLength)
        return false;
    const QByteArray nonce = sealed.left(nonceLength);
    const QByteArray cipher = sealed.mid(nonceLength, sealed.size() - nonceLength - tagLength);
    QByteArray tag = sealed.right(tagLength);
    cipherContext ctx = newContext();
    if (!startCipher(ctx.get(), key, nonce, false))
        return false;
    int length = 0;
    QByteArray out(cipher.size() + tagLength, '\0');
    int written = 0;
    if (EVP_DecryptUpdate(ctx.get(), bytes(out), &written, bytes(cipher), cipher.size()) != 1)
        return false;
    // The expected tag must be set before the final step, because that step does the comparison.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, tagLength, bytes(tag)) != 1)
        return false;
    if (EVP_DecryptFinal_ex(ctx.get(), bytes(out) + written, &length) != 1)
        return false; // wrong key or altered text
    out.resize(written + length);
    // Handed out only now: until the tag has matched, the decrypted bytes are unverified and stay
    // in the local buffer.
    plain = out;
    return true;
}
}

protectedStore *protectedStore::system()
{
    static linuxProtectedStore store;
    return &store;
}

QString linuxProtectedStore::keyFilePath()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("VekoBase/user.key"));
}

bool linuxProtectedStore::protect(const QString &plain, QString &protectedText)
{
    protectedText.clear();
    // QMutex is not recursive by default, so nothing called from here on may use lastError, which
    // takes the same lock.
    QMutexLocker locker(&mutex);
    QByteArray key;
    if (!userKey(key))
        return false;
    // Each call needs a fresh nonce, since GCM loses its protection when one repeats under the
    // same key. The same secret therefore gives a different text each time.
    QByteArray nonce(nonceLength, '\0');
    if (RAND_bytes(bytes(nonce), nonceLength) != 1) {
        fail(QStringLiteral("No random numbers for the protection of a secret"));
        return false;
    }
    QByteArray sealed;
    if (!encrypt(key, nonce, plain.toUtf8(), sealed)) {
        fail(QStringLiteral("A secret could not be encrypted"));
        return false;
    }
    protectedText = marker() + QString::fromLatin1(sealed.toBase64());
    return true;
}

bool linuxProtectedStore::unprotect(const QString &protectedText, QString &plain)
{
    plain.clear();
    QMutexLocker locker(&mutex);
    if (!isProtected(protectedText)) {
        fail(QStringLiteral("The text is not a protected secret"));
        return false;
    }
    const QByteArray encoded = protectedText.mid(marker().size()).toLatin1();
    // Decoding stops at the first invalid character instead of skipping it, so a damaged text is
    // reported as such before any key is read.
    const auto decoded = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        fail(QStringLiteral("The protected secret is damaged"));
        return false;
    }
    QByteArray key;
    if (!userKey(key))
        return false;
    QByteArray out;
    if (!decrypt(key, *decoded, out)) {
        fail(QStringLiteral("The protected secret belongs to another key or is damaged"));
        return false;
    }
    plain = QString::fromUtf8(out);
    return true;
}

QString linuxProtectedStore::lastError() const
{
    QMutexLocker locker(&mutex);
    return error;
}

void linuxProtectedStore::fail(const QString &text)
{
    error = text;
}

bool linuxProtectedStore::userKey(QByteArray &key)
{
    const QString path = keyFilePath();
    struct stat status {};
    // lstat does not follow links, so even a dangling link counts as present and goes to readKey,
    // which refuses it, instead of leading to a new key.
    if (::lstat(QFile::encodeName(path).constData(), &status) == 0)
        return readKey(path, key);
    return createKey(path, key);
}

// The key is used only from a regular file of the user that nobody else may
// read or write; anything else may have been seen or planted by another user.
// The file is checked on the open descriptor, so it cannot be swapped between
// the check and the read.
bool linuxProtectedStore::readKey(const QString &path, QByteArray &key)
{
    // O_NOFOLLOW makes a link fail with ELOOP. O_NONBLOCK keeps a FIFO at this path from blocking
    // the open; the check for a regular file then turns it down.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        fail(errno == ELOOP ? QStringLiteral("The key file %1 is a symbolic link; it is not used").arg(path)
                            : QStringLiteral("Cannot read the key file %1").arg(path));
        return false;
    }
    const QString refusal = keyFileRefusal(descriptor);
    // One byte more than a key, so that a longer file shows: 40 bytes on disk read as 33, not 32,
    // and count as damaged.
    QByteArray bytes(keyLength + 1, '\0');
    // A refused file is not read at all, and the descriptor is closed before either outcome
    // returns.
    const ssize_t got = refusal.isEmpty() ? ::read(descriptor, bytes.data(), size_t(bytes.size())) : -1;
    ::close(descriptor);
    if (!refusal.isEmpty()) {
        fail(QStringLiteral("The key file %1 %2; it is not used").arg(path, refusal));
        return false;
    }
    if (got != keyLength) {
        fail(got < 0 ? QStringLiteral("Cannot read the key file %1").arg(path)
                     : QStringLiteral("The key file %1 is damaged").arg(path));
        return false;
    }
    key = bytes.left(keyLength);
    return true;
}

QString linuxProtectedStore::keyFileRefusal(int descriptor)
{
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return QStringLiteral("cannot be examined");
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("is not a regular file");
    if (status.st_uid != ::geteuid())
        return QStringLiteral("belongs to another user");
    // Mode 0640 has the group read bit and is refused, while 0600 leaves nothing after the mask.
    // Execute bits are not looked at.
    if (status.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH))
        return QStringLiteral("is readable or writable by other users (it must be mode 0600)");
    return QString();
}

bool linuxProtectedStore::createKey(const QString &path, QByteArray &key)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        fail(QStringLiteral("Cannot create the folder %1").arg(folder));
        return false;
    }
    // Applies to a folder that was already there as well as to a new one.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QByteArray fresh(keyLength, '\0');
    if (RAND_bytes(bytes(fresh), keyLength) != 1) {
        fail(QStringLiteral("No random numbers for a new key"));
        return false;
    }
    // A temporary file is created with mode 0600; the rename fails when another
    // process made the key first, and then that key is used.
    QTemporaryFile temporary(folder + QStringLiteral("/user.key.XXXXXX"));
    // The key is written in full and flushed under the temporary name, so no other process can
    // find a partly written key at the final path.
    if (!temporary.open() || temporary.write(fresh) != keyLength || !temporary.flush()) {
        fail(QStringLiteral("Cannot write the key file %1").arg(path));
        return false;
    }
    temporary.close();
    if (temporary.rename(path)) {
        // Without this the destructor would delete the key file under its new name.
        temporary.setAutoRemove(false);
        key = fresh;
        return true;
    }
    // The fresh key is dropped with its temporary file, and the other process's key passes the
    // same checks as on any later call. If the rename failed for another reason, readKey reports
    // what it finds.
    return readKey(path, key);
}
