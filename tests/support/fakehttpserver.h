#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>

class QTcpSocket;
struct TestCertificate;

// One request as the fake HTTP server received it. Header names are kept in
// lower case; `path` is the target without its query.
struct FakeHttpRequest
{
    QByteArray verb;
    QByteArray target;
    QByteArray path;
    QByteArray query;
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;

    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
    bool hasHeader(const QByteArray &name) const { return headers.contains(name.toLower()); }
};

// A scripted answer: status, body and any further headers.
struct FakeHttpAnswer
{
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    // Held: the request is recorded but answered only by releaseHeld (a
    // server that hangs when never released).
    bool hold = false;
    // Without a Content-Length: the closed connection ends the body.
    bool withoutLength = false;

    // `head` and then `padding` spaces, gzip-compressed, sent with
    // "Content-Encoding: gzip": a few kB on the wire that inflate to as
    // many bytes as the test asks.
    static FakeHttpAnswer gzip(const QByteArray &head, qint64 padding, bool withoutLength = false);
};

// An HTTP/1.1 server on 127.0.0.1 that takes any verb, records every request
// with its headers and body, and answers what the test scripted for the path
// (200 with an empty body otherwise). Each answer closes its connection. In
// TLS mode it serves a certificate the test gives it (see makeCertificate).
class FakeHttpServer : public QTcpServer
{
    Q_OBJECT
public:
    explicit FakeHttpServer(QObject *parent = nullptr);

    // Listens on 127.0.0.1 on a free port.
    bool start();
    bool startTls(const QSslCertificate &certificate, const QSslKey &key);
    bool startTls(const TestCertificate &certificate);

    // "127.0.0.1:<port>" and "http(s)://127.0.0.1:<port>".
    QString hostPort() const;
    QString baseUrl() const;

    // Answers for a path (without query), for every verb or for one verb.
    void setAnswer(const QByteArray &path, int status, const QByteArray &body = QByteArray());
    void setAnswer(const QByteArray &verb, const QByteArray &path, int status, const QByteArray &body = QByteArray());
    void setAnswer(const QByteArray &verb, const QByteArray &path, const FakeHttpAnswer &answer);

    // Waits (running the event loop) until `count` requests in all have arrived.
    bool waitForRequests(int count, int timeoutMs = 5000);

    QList<FakeHttpRequest> requests;

    // Requests held and not yet answered whose client is still connected.
    int heldCount() const;
    // Answers every held request with the answer of its path, held or not.
    void releaseHeld();

    // A self-signed certificate for 127.0.0.1 made by the openssl tool into
    // `folder`; false with `error` set when it could not be made.
    static bool makeCertificate(const QString &folder, QSslCertificate *certificate, QSslKey *key,
                                QString *error = nullptr);
    // Adds a certificate to this process's trusted authorities.
    static void trust(const QSslCertificate &certificate);
    // A port on 127.0.0.1 where nothing listens.
    static quint16 closedPort();

signals:
    void requestReceived();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void readFrom(QTcpSocket *socket);
    bool parse(QByteArray &buffer, FakeHttpRequest *request) const;
    void respond(QTcpSocket *socket, const FakeHttpRequest &request);
    FakeHttpAnswer answerFor(const FakeHttpRequest &request) const;
    void send(QTcpSocket *socket, const FakeHttpAnswer &answer);

    bool tls = false;
    QSslCertificate certificate;
    QSslKey key;
    QHash<QByteArray, FakeHttpAnswer> answers; // "VERB path" or " path"
    QHash<QTcpSocket *, QByteArray> buffers;
    QList<QPair<QTcpSocket *, FakeHttpRequest>> held;
};

// A certificate made for a test in a folder of its own (see makeCertificate).
struct TestCertificate
{
    QTemporaryDir folder;
    QSslCertificate certificate;
    QSslKey key;
    QString error;

    bool make() { return FakeHttpServer::makeCertificate(folder.path(), &certificate, &key, &error); }
};

inline bool FakeHttpServer::startTls(const TestCertificate &made)
{
    return startTls(made.certificate, made.key);
}
