#pragma once

#include "tests/support/gui/engineresponder.h"
#include "tests/support/gui/fakemanager.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>

#include <memory>

class QDtls;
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
    void setChunkSize(quint16 size) { chunkSize = size; }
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

private:
    struct client
    {
        QHostAddress address;
        quint16 port = 0;
        QDtls *dtls = nullptr;
        bool counted = false;
        // The chunks of the message being received, by index.
        QMap<quint16, QByteArray> chunks;
        quint16 chunkCount = 0;
        // The datagrams of the last answer, by chunk index, for resends.
        QList<QByteArray> lastAnswer;
    };

    void readyRead();
    void welcome(const QHostAddress &address, quint16 port, const QByteArray &datagram);
    void handshake(client &peer, const QByteArray &datagram);
    void receive(client &peer, const QByteArray &plain);
    void handle(client &peer, const packetUdp &message);
    void resend(client &peer, const QByteArray &payload);
    void answer(client &peer, const packetUdp &packet, bool keepForResend);
    QList<QByteArray> spoiled(QList<QByteArray> datagrams) const;
    // Through the faults: dropped, duplicated or held back by the dice.
    void send(client &peer, const QList<QByteArray> &datagrams);
    void writeEncrypted(client &peer, const QByteArray &datagram);
    bool roll(double share);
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
    QRandomGenerator dice;
    quint16 chunkSize = 1000;
    quint8 clientId = 3;
    QHash<qint8, QList<QByteArray>> scripts;
    int sentSincePause = 0;
    QPointer<EngineResponder> responder;
    QByteArray loginAnswer;
    QByteArray relayInfo;
    bool relayWrapped = false;
};
