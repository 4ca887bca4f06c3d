/*
 * Plays a scripted HTTP server on the loopback address, with or without TLS. Each accepted socket
 * is wired to readFrom, which gathers bytes per socket until parse can cut off a whole request;
 * that request is recorded, then either answered by send or parked in held until releaseHeld.
 * Answers are looked up by verb and path at the moment of answering, so a script can change while
 * a request is parked. Everything runs from signals, so the event loop must turn for anything to
 * arrive. For TLS, make a certificate and trust it before the client connects.
 */
#include "tests/support/fakehttpserver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTest>

#include <zlib.h>

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    // A code outside the table still gives a well-formed status line, for example "HTTP/1.1 302
    // Status".
    default: return "Status";
    }
}

} // namespace

FakeHttpServer::FakeHttpServer(QObject *parent) : QTcpServer(parent) {}

bool FakeHttpServer::start()
{
    tls = false;
    // Port 0 lets the system pick a free port, so hostPort and baseUrl mean something only once
    // listening has succeeded.
    return listen(QHostAddress::LocalHost, 0);
}

bool FakeHttpServer::startTls(const QSslCertificate &cert, const QSslKey &privateKey)
{
    tls = true;
    certificate = cert;
    key = privateKey;
    return listen(QHostAddress::LocalHost, 0);
}

QString FakeHttpServer::hostPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(serverPort());
}

QString FakeHttpServer::baseUrl() const
{
    return (tls ? QStringLiteral("https://") : QStringLiteral("http://")) + hostPort();
}

void FakeHttpServer::setAnswer(const QByteArray &path, int status, const QByteArray &body)
{
    // The empty verb gives a key that starts with a space, such as " /a", which answerFor uses as
    // the fallback for verbs without an answer of their own.
    setAnswer(QByteArray(), path, status, body);
}

void FakeHttpServer::setAnswer(const QByteArray &verb, const QByteArray &path, int status, const QByteArray &body)
{
    FakeHttpAnswer answer;
    answer.status = status;
    answer.body = body;
    setAnswer(verb, path, answer);
}

void FakeHttpServer::setAnswer(const QByteArray &verb, const QByteArray &path, const FakeHttpAnswer &answer)
{
    // Setting the same verb and path again replaces the earlier answer. The path must carry no
    // query, because the lookup uses the request's path with the query cut off.
    answers.insert(verb + ' ' + path, answer);
}

// The count covers all entries in requests, not just those that arrive during this call: after two
// earlier requests, waiting for one more means passing 3. The size is checked again at the end, so
// a request that arrives during the last pause still counts.
bool FakeHttpServer::waitForRequests(int count, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (requests.size() < count && !deadline.hasExpired())
        QTest::qWait(5);
    return requests.size() >= count;
}

void FakeHttpServer::incomingConnection(qintptr descriptor)
{
    QTcpSocket *socket = nullptr;
    if (tls) {
        auto *ssl = new QSslSocket(this);
        // A failed socket is deleted before any signal is connected, so it leaves no entry in
        // buffers or held.
        if (!ssl->setSocketDescriptor(descriptor)) {
            delete ssl;
            return;
        }
        // The certificate and key have to be in place before startServerEncryption, since the
        // handshake presents them. VerifyNone means the client is not asked for a certificate.
        ssl->setLocalCertificate(certificate);
        ssl->setPrivateKey(key);
        ssl->setPeerVerifyMode(QSslSocket::VerifyNone);
        ssl->startServerEncryption();
        socket = ssl;
    } else {
        socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
    }
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
    // Both containers refer to the socket by its raw pointer, so its entries go before the socket
    // does; otherwise releaseHeld would write to a deleted object. Going backwards keeps the
    // remaining indexes right after a removal. deleteLater is needed because the socket is still
    // emitting this signal.
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        buffers.remove(socket);
        for (int i = held.size() - 1; i >= 0; --i)
            if (held.at(i).first == socket)
                held.removeAt(i);
        socket->deleteLater();
    });
}

void FakeHttpServer::readFrom(QTcpSocket *socket)
{
    QByteArray &buffer = buffers[socket];
    buffer += socket->readAll();
    FakeHttpRequest request;
    // One read may bring part of a request or several at once. An incomplete one stays in the
    // buffer and is parsed afresh on the next readyRead.
    while (parse(buffer, &request)) {
        // Recording comes before answering, so a held request is already visible in requests, as
        // it is to whoever handles requestReceived.
        requests.append(request);
        respond(socket, request);
        emit requestReceived();
        // parse only adds headers, so without a fresh object those of one request would show up in
        // the next.
        request = FakeHttpRequest();
    }
}

// Takes one whole request off the front of the buffer.
bool FakeHttpServer::parse(QByteArray &buffer, FakeHttpRequest *request) const
{
    const int end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    // Splitting at the line feed leaves a carriage return on each line, which the trimming
    // removes. For "GET /a?b=1 HTTP/1.1" the target is "/a?b=1", the path "/a" and the query
    // "b=1".
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request->verb = first.value(0);
    request->target = first.value(1);
    const int question = request->target.indexOf('?');
    request->path = question < 0 ? request->target : request->target.left(question);
    request->query = question < 0 ? QByteArray() : request->target.mid(question + 1);
    for (int i = 1; i < lines.size(); ++i) {
        // Lines without a name before the colon are skipped. When a header is repeated, the last
        // value wins.
        const int colon = lines[i].indexOf(':');
        if (colon > 0)
            request->headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // A missing Content-Length reads as 0, an empty body. With the blank line found at 40 and a
    // length of 5, the buffer must hold 49 bytes; the body is the 5 bytes from 44, and all 49 are
    // then removed.
    const int length = request->header("Content-Length").toInt();
    if (buffer.size() < end + 4 + length)
        return false;
    request->body = buffer.mid(end + 4, length);
    buffer.remove(0, end + 4 + length);
    return true;
}

FakeHttpAnswer FakeHttpAnswer::gzip(const QByteArray &head, qint64 padding, bool withoutLength)
{
    FakeHttpAnswer answer;
    answer.headers = {{"Content-Encoding", "gzip"}, {"Content-Type", "text/plain"}};
    answer.withoutLength = withoutLength;
    z_stream stream {};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
    // format.
    deflateInit2(&stream, 9, Z_DEFLATED, MAX_WBITS + 16, 8, Z_DEFAULT_STRATEGY);
    const QByteArray spaces(1 << 20, ' ');
    char out[1 << 16];
    // Deflates one piece of input, taking all the output it gives.
    const auto deflatePiece = [&](const QByteArray &piece, int flush) {
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(piece.constData()));
        stream.avail_in = uInt(piece.size());
        // A full output buffer means zlib may have more to give, so the loop ends only when a call
        // leaves room.
        do {
            stream.next_out = reinterpret_cast<Bytef *>(out);
            stream.avail_out = sizeof out;
            deflate(&stream, flush);
            answer.body.append(out, int(sizeof out - stream.avail_out));
        } while (stream.avail_out == 0);
    };
    deflatePiece(head, Z_NO_FLUSH);
    // The padding is fed in pieces of at most 1 MiB, so it never sits in memory whole: 2,621,440
    // spaces go in as 1,048,576 twice and then 524,288.
    for (qint64 left = padding; left > 0; left -= spaces.size())
        deflatePiece(spaces.left(int(qMin<qint64>(left, spaces.size()))), Z_NO_FLUSH);
    // The empty last piece flushes what zlib still keeps and writes the trailer, without which the
    // stream would be cut short.
    deflatePiece(QByteArray(), Z_FINISH);
    deflateEnd(&stream);
    return answer;
}

int FakeHttpServer::heldCount() const
{
    return held.size();
}

void FakeHttpServer::releaseHeld()
{
    // The list is copied and cleared first, because a socket that disconnects during sending
    // changes held. Calling send directly passes over the hold flag; respond would park the
    // request again.
    const QList<QPair<QTcpSocket *, FakeHttpRequest>> waiting = held;
    held.clear();
    for (const auto &entry : waiting)
        send(entry.first, answerFor(entry.second));
}

FakeHttpAnswer FakeHttpServer::answerFor(const FakeHttpRequest &request) const
{
    // An answer for the exact verb wins, then the one for every verb, then a default
    // FakeHttpAnswer, which is 200 with an empty body.
    return answers.value(request.verb + ' ' + request.path, answers.value(' ' + request.path));
}

void FakeHttpServer::respond(QTcpSocket *socket, const FakeHttpRequest &request)
{
    const FakeHttpAnswer answer = answerFor(request);
    if (answer.hold)
        held.append({socket, request});
    else
        send(socket, answer);
}

void FakeHttpServer::send(QTcpSocket *socket, const FakeHttpAnswer &answer)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
    for (const auto &header : answer.headers)
        out += header.first + ": " + header.second + "\r\n";
    if (!answer.withoutLength)
        out += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += answer.body;
    socket->write(out);
    // Qt closes the connection only after the pending bytes are written, so the client gets the
    // whole answer. That close also marks the end of a body sent without a length.
    socket->disconnectFromHost();
}

bool FakeHttpServer::makeCertificate(const QString &folder, QSslCertificate *cert, QSslKey *privateKey,
                                     QString *error)
{
    const QString keyPath = QDir(folder).filePath(QStringLiteral("key.pem"));
    const QString certPath = QDir(folder).filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    // The address is given as a subjectAltName because clients match an IP host against that
    // entry. -nodes leaves the key unencrypted, so it loads below without a passphrase.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), keyPath,
                   QStringLiteral("-out"), certPath, QStringLiteral("-days"), QStringLiteral("2"),
                   QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1")});
    // If the tool could not be started there is no error output, and errorString carries the
    // reason.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        if (error)
            *error = QString::fromLocal8Bit(openssl.readAllStandardError()) + openssl.errorString();
        return false;
    }
    QFile certFile(certPath);
    QFile keyFile(keyPath);
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read the made certificate");
        return false;
    }
    *cert = QSslCertificate(certFile.readAll(), QSsl::Pem);
    *privateKey = QSslKey(keyFile.readAll(), QSsl::Rsa, QSsl::Pem);
    // The constructors report bad PEM only by giving a null object.
    if (cert->isNull() || privateKey->isNull()) {
        if (error)
            *error = QStringLiteral("the made certificate does not load");
        return false;
    }
    return true;
}

void FakeHttpServer::trust(const QSslCertificate &cert)
{
    // The default configuration is copied, extended and set again, so the system's authorities
    // stay in force. It applies to connections made afterwards, for the rest of the process.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> authorities = configuration.caCertificates();
    authorities.append(cert);
    configuration.setCaCertificates(authorities);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

quint16 FakeHttpServer::closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // The number is read before closing, since a server that no longer listens reports port 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}
