#pragma once

#include "tests/support/gui/engineresponder.h"
#include "tests/support/gui/fakemanager.h"
#include "tests/support/gui/roaddice.h"

#include <functional>
#include <QHash>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <memory>

class QDtls;
class QTimer;
class QDtlsClientVerifier;
class QUdpSocket;

// The serving side of FakeManager, living on its thread: one server socket,
// one DTLS connection per client address and port.
class FakeManagerServer : public QObject
{
    Q_OBJECT
public:
    FakeManagerServer(const QString &identity, const QByteArray &key, std::shared_ptr<FakeManagerRecord> record);
    ~FakeManagerServer() override;

    // Binds 127.0.0.1 on the port (a free one for 0); 0 when that failed.
    quint16 listen(quint16 port = 0);

    // Called on the server's thread.
    void setFaults(const fakeManagerFaults &faults);
    void serveSuites(const QList<QSslCipher> &list) { suites = list; }
    void setChunkSize(quint16 size) { chunkSize = size; }
    void setWaitUnit(quint8 unit) { waitUnit = unit; }
    void setClientId(quint8 id) { clientId = id; }
    void scriptAnswer(qint8 code, const QByteArray &answer);
    void setRelayInfo(const QByteArray &info, bool wrapped)
    {
        relayInfo = info;
        relayWrapped = wrapped;
    }
    void answerWith(EngineResponder *answering) { responder = answering; }
    void setLoginAnswer(const QByteArray &answer) { loginAnswer = answer; }
    void push(qint8 code, const QByteArray &payload);
    void sendPlain(const QByteArray &bytes);
    void holdAnswers(qint8 code) { heldCode = code; }
    // The next request of the code stops the thread in `stop` before it is
    // confirmed; the request is acted on when `stop` returns true.
    void freezeAt(qint8 code, std::function<bool()> stop)
    {
        freezeCode = code;
        frozenAt = std::move(stop);
    }
    void releaseHeld(int copies);
    int heldAnswers() const { return held.size(); }

private:
    qint8 freezeCode = 0;
    std::function<bool()> frozenAt;
    // Killed while frozen: nothing more is acted on.
    bool gone = false;
    struct client
    {
        QHostAddress address;
        quint16 port = 0;
        QDtls *dtls = nullptr;
        bool counted = false;
        // The chunks of the message being received, by index, and its header.
        QMap<quint16, QByteArray> chunks;
        quint16 chunkCount = 0;
        packetUdp chunksOf;
        qint64 chunkAt = 0;
        int asks = 0;
        // The header of the last message of several chunks received whole:
        // late copies of its chunks start nothing.
        packetUdp lastWhole;
        quint16 lastWholeCount = 0;
        // The last request acted on, by effective code and number.
        qint16 handledCode = -1;
        quint8 handledNumber = 0;
        // The datagrams of the last answer, by chunk index, for resends.
        QList<QByteArray> lastAnswer;
        // The last numbered answer while it is not acknowledged.
        QList<QByteArray> unacknowledged;
        quint8 unacknowledgedNumber = 0;
        bool unacknowledgedSingle = true;
        // The number of the request whose chunks were asked for: the
        // client's confirmation of that resend request bears it too.
        quint8 askedNumber = 0;
        qint64 answeredAt = 0;
        int repeats = 0;
        // A datagram read, held back by the dice until the next one.
        QByteArray heldIn;
    };

    void readyRead();
    void welcome(const QHostAddress &address, quint16 port, const QByteArray &datagram);
    void handshake(client &peer, const QByteArray &datagram);
    void receive(client &peer, const QByteArray &plain);
    // A decrypted datagram, through the faults of the road to the manager.
    void arrive(client &peer, const QByteArray &plain);
    void read(client &peer, const QByteArray &plain);
    // Whether a request is one already acted on: then it is only confirmed.
    bool isRepeat(client &peer, const packetUdp &message);
    void acknowledge(client &peer, const packetUdp &message);
    // Every repeatMs: answers sent again, missing chunks asked for.
    void tick();
    // A resend request for the chunks of a request still missing.
    void askMissing(client &peer);
    void handle(client &peer, const packetUdp &message);
    void resend(client &peer, const QByteArray &payload);
    void answer(client &peer, const packetUdp &packet, bool keepForResend);
    QList<QByteArray> spoiled(QList<QByteArray> datagrams) const;
    // Through the faults: dropped, duplicated or held back by the dice.
    void send(client &peer, const QList<QByteArray> &datagrams);
    void writeEncrypted(client &peer, const QByteArray &datagram);
    // The request to the engine; its answers come back queued.
    void askEngine(client &peer, qint8 code, quint8 number, const QByteArray &payload);

    const QString identity;
    const QByteArray key;
    std::shared_ptr<FakeManagerRecord> record;
    QUdpSocket *socket = nullptr;
    QDtlsClientVerifier *verifier = nullptr;
    QHash<QString, client *> clients;
    QSet<QString> greeted;
    fakeManagerFaults faults;
    int alertsForged = 0;
    QList<QSslCipher> suites;
    roadDice dice;
    quint16 chunkSize = 1000;
    quint8 waitUnit = 100;
    quint8 clientId = 3;
    QTimer *ticker = nullptr;
    QElapsedTimer clock;
    QHash<qint8, QList<QByteArray>> scripts;
    int sentSincePause = 0;
    QPointer<EngineResponder> responder;
    QByteArray loginAnswer;
    QByteArray relayInfo;
    bool relayWrapped = false;
    // The answers kept back, by client, while heldCode is set.
    qint8 heldCode = 0;
    QList<QPair<QString, packetUdp>> held;
};
