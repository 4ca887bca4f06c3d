/*
 * Answers DTLS on a loopback UDP socket with a certificate generated at construction, serving one
 * client at a time. The constructor makes the certificate, binds the socket and fills one
 * configuration; read() then takes each datagram through cookie check, handshake and decryption,
 * and raises the counters the test looks at.
 */
#include "tests/support/gui/certificateserver.h"

#include <QHostAddress>
#include <QSslCipher>
#include <QSslCertificate>
#include <QSslKey>

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <functional>

// A fresh self-signed P-256 certificate and its key, in PEM.
bool selfSigned(QByteArray &certificatePem, QByteArray &keyPem)
{
    EVP_PKEY *key = EVP_EC_gen("P-256");
    X509 *certificate = X509_new();
    bool made = key && certificate;
    if (made) {
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        // Valid from now for 3600 seconds, which is one hour.
        X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME *name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"),
                                   -1, -1, 0);
        // The issuer equals the subject, as a self-signed certificate needs; name points into the
        // certificate, so the entry added above is already its subject. Signing comes last because
        // the signature covers the fields set before it.
        X509_set_issuer_name(certificate, name);
        made = X509_sign(certificate, key, EVP_sha256()) > 0;
    }
    const auto pem = [](const std::function<int(BIO *)> &write, QByteArray &out) {
        BIO *bio = BIO_new(BIO_s_mem());
        const bool written = bio && write(bio) == 1;
        char *data = nullptr;
        const long size = written ? BIO_get_mem_data(bio, &data) : 0;
        // The data belongs to the BIO, so it is copied before BIO_free; a failed write leaves size
        // 0 and an empty result.
        out = QByteArray(data, int(size));
        BIO_free(bio);
        return written;
    };
    made = made && pem([certificate](BIO *bio) { return PEM_write_bio_X509(bio, certificate); }, certificatePem);
    made = made && pem([key](BIO *bio) {
        return PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    }, keyPem);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return made;
}

certificateServer::certificateServer()
{
    QByteArray certificatePem, keyPem;
    // Returning here leaves usable false, so port() gives 0 and read() is never connected. Port 0
    // in bind lets the system pick a free one.
    if (!selfSigned(certificatePem, keyPem) || !socket.bind(QHostAddress(QHostAddress::LocalHost), 0))
        return;
    configuration = QSslConfiguration::defaultDtlsConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    configuration.setLocalCertificate(QSslCertificate(certificatePem));
    configuration.setPrivateKey(QSslKey(keyPem, QSsl::Ec));
    QList<QSslCipher> certificateSuites;
    for (const QSslCipher &cipher : QSslConfiguration::supportedCiphers()) {
        // Suites with PSK in their key exchange are left out, so a client offering nothing else
        // finds no common suite and its handshake fails.
        if (!cipher.keyExchangeMethod().contains(QLatin1String("PSK")))
            certificateSuites << cipher;
    }
    configuration.setCiphers(certificateSuites);
    usable = !configuration.localCertificate().isNull() && !configuration.privateKey().isNull();
    connect(&socket, &QUdpSocket::readyRead, this, &certificateServer::read);
}

void certificateServer::read()
{
    while (socket.hasPendingDatagrams()) {
        QHostAddress address;
        quint16 from = 0;
        QByteArray datagram(int(socket.pendingDatagramSize()), Qt::Uninitialized);
        datagram.resize(int(socket.readDatagram(datagram.data(), datagram.size(), &address, &from)));
        // A client on another port is another client, as for any server.
        if (!peer || peer->peerPort() != from || peer->peerAddress() != address) {
            peer.reset();
            // A first hello carries no cookie: verifyClient answers it with one and returns false,
            // and peer stays null. The hello repeated with the cookie passes, and that same
            // datagram goes on to doHandshake below.
            if (!verifier.verifyClient(&socket, datagram, address, from))
                continue;
            peer = std::make_unique<QDtls>(QSslSocket::SslServerMode);
            peer->setDtlsConfiguration(configuration);
            peer->setPeer(address, from);
        }
        // A handshake is counted once per session, as later datagrams take the decrypting branch.
        if (!peer->isConnectionEncrypted()) {
            peer->doHandshake(&socket, datagram);
            if (peer->isConnectionEncrypted())
                ++handshakes;
        } else if (!peer->decryptDatagram(&socket, datagram).isEmpty()) {
            ++datagrams;
        }
    }
}
