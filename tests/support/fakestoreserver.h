#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QThread;
class QTcpServer;

// How the fake file store answers one request.
struct FakeStoreReply
{
    QByteArray payload;  // framed by the store
    QByteArray raw;      // written as it is, in place of a framed payload
    QList<int> pieces;   // sizes of the writes; the rest in one last write
    int pauseMs = 0;     // before the answer and between its pieces
    bool silent = false; // no answer at all

    static FakeStoreReply json(const QJsonObject &answer);
};

// The server's file store on 127.0.0.1, on a thread of its own so that the
// client's blocking waits see its answers arrive. It reads framed requests,
// records them and answers what the script returns.
class FakeStoreServer
{
public:
    using Script = std::function<FakeStoreReply(const QJsonObject &request)>;

    explicit FakeStoreServer(Script script);
    ~FakeStoreServer();
    FakeStoreServer(const FakeStoreServer &) = delete;
    FakeStoreServer &operator=(const FakeStoreServer &) = delete;

    bool isListening() const { return listenPort != 0; }
    quint16 port() const { return listenPort; }

    // Parsed requests and the whole frames as received, in order.
    QList<QJsonObject> requests() const;
    QList<QByteArray> frames() const;
    // Waits, handling the calling thread's events, until that many requests came.
    bool waitForRequests(int count, int timeoutMs = 5000) const;

    // Bytes written to each client as soon as it connects, before any request.
    void greetWith(const QByteArray &bytes);

    // The frame written by hand: an 8-byte and a 4-byte big-endian length, then the bytes.
    static QByteArray frame(const QByteArray &payload);
    static QByteArray frame(const QJsonObject &json);

    // A store holding files by "objId/rid/fn": code 1 answers the file (its
    // "~~" twin when "th" is "1"), 2 the existing names, 3 keeps the file,
    // 4 removes it; a file missing for code 1 is "error" "-1".
    static Script keeping(std::shared_ptr<QHash<QString, QByteArray>> files);

private:
    void received(const QByteArray &frame, const QJsonObject &request);

    Script script;
    QThread *thread = nullptr;
    QTcpServer *server = nullptr;
    quint16 listenPort = 0;
    mutable QMutex mutex;
    QList<QJsonObject> requestList;
    QList<QByteArray> frameList;
    QByteArray greeting;

    friend class fakeStoreConnection;
};
