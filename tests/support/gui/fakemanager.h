#pragma once

#include "core/enums.h"
#include "network/packetudp.h"

#include <atomic>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSemaphore>
#include <QSslCipher>
#include <QStringList>
#include <QThread>

#include <memory>

class EngineResponder;
class FakeManagerServer;

// What the fake manager does wrong on purpose. The shares apply to every
// datagram it sends, each decided by dice of a fixed seed thrown on what the
// datagram is (roadDice), so a datagram meets the same fate in every run,
// on a quiet machine or a loaded one.
struct fakeManagerFaults
{
    double drop = 0;      // not sent
    double duplicate = 0; // sent twice
    double reorder = 0;   // sent after the datagram that follows it
    quint32 seed = 7;
    int delayMs = 0;      // before each answer, confirmation and heartbeat answer
    bool withholdConfirmations = false;
    bool withholdHeartbeats = false;
    bool silent = false;        // confirms and answers nothing
    bool foreignMarker = false; // answers begin with "XYZ"
    bool numberAhead = false;   // answers numbered one past their request
    bool wrongCount = false;    // an answer's chunks after the first state one more
    // Of an answer of several chunks only the first is sent, and a request
    // for the rest gets nothing.
    bool firstChunkOnly = false;
    // A plain datagram to a client at its first hello, before the handshake ends.
    bool earlyDatagram = false;
    // A stranger on the road: this many of the next clients whose hello is
    // verified get a fatal handshake-failure alert in the clear from the
    // manager's address just before the manager's answer.
    int forgedAlerts = 0;
    // What the road does to the datagrams that reach the manager, each
    // decided by the same dice.
    double dropIn = 0;      // never read
    double duplicateIn = 0; // read twice
    double reorderIn = 0;   // read after the datagram that follows it
    // A manager that expects losses: an answer not yet acknowledged (a
    // single chunk by its confirmation, unless the request's chunks were
    // asked for, several by a resend request or the next request) goes
    // again after this many ms (the first chunk of
    // several after five times as long), up to ten times, and the chunks
    // missing of a request are asked for after this many ms.
    int repeatMs = 0;
};

// The text of the plain datagram sent at a client's first hello.
inline const QByteArray fakeEarlyDatagram = QByteArrayLiteral("VEK early, not encrypted");

// What the fake manager saw, safe to read from the test thread.
class FakeManagerRecord
{
public:
    int handshakes() const;
    int failedHandshakes() const;
    // Clients that sent the DTLS shutdown.
    int closes() const;
    // The identities clients gave, in turn.
    QStringList identities() const;
    // Decrypted datagrams, each read back into its header and chunk fields.
    QList<QPair<packetUdp, udpChunk>> datagrams() const;
    // Whole messages, payload uncompressed.
    QList<packetUdp> messages() const;
    QList<packetUdp> messagesOf(qint8 code) const;
    // The requests the manager acted on (answered by script or handed to
    // the engine), once each: repeats of a request are only confirmed. The
    // code is the effective one, the payload uncompressed.
    QList<packetUdp> handled() const;
    QList<packetUdp> handledOf(qint8 code) const;

    void addHandshake(bool completed);
    void addClose();
    void addIdentity(const QString &identity);
    void addDatagram(const packetUdp &header, const udpChunk &chunk);
    void addMessage(const packetUdp &message);
    void addHandled(const packetUdp &request);
    // Off: datagrams and whole messages are not kept, for runs long enough
    // that keeping them would be the memory measured.
    void keepTraffic(bool keep);

private:
    mutable QMutex mutex;
    int done = 0;
    int failed = 0;
    int closed = 0;
    QStringList names;
    QList<QPair<packetUdp, udpChunk>> list;
    QList<packetUdp> whole;
    QList<packetUdp> acted;
    bool traffic = true;
};

// A manager on 127.0.0.1 that speaks DTLS with a pre-shared key on a thread of
// its own: it verifies each client's cookie, accepts only the expected
// identity with the expected key, confirms requests, answers heartbeats,
// resends the chunks a client asks for, and answers requests by script. Its
// port is bound when it is made: a free one, or the one given, as a server
// restarted on its port.
class FakeManager : public QObject
{
    Q_OBJECT
public:
    explicit FakeManager(const QString &identity = QStringLiteral("Shop"), const QByteArray &key = defaultKey(),
                         QObject *parent = nullptr);
    FakeManager(const QString &identity, quint16 port, QObject *parent = nullptr);
    FakeManager(const QString &identity, const QByteArray &key, quint16 port, QObject *parent = nullptr);
    ~FakeManager() override;

    static QByteArray defaultKey();

    quint16 port() const { return boundPort; }
    std::shared_ptr<FakeManagerRecord> record() const { return seen; }

    void setFaults(const fakeManagerFaults &faults);
    // Only these suites are spoken from the next handshake on (all the
    // library's when empty, as at first).
    void serveSuites(const QList<QSslCipher> &suites);
    void setChunkSize(quint16 size);
    // The wait unit its datagrams state (100 ms unless told): a client asks
    // for missing chunks after a few of them.
    void setWaitUnit(quint8 unit);
    // The client id its packets carry; a login's confirmation assigns it.
    void setClientId(quint8 id);
    // The answers to the next requests of a code (its effective code: the
    // sub-code of a wrapped request), in turn, as code-106 packets with the
    // code as sub-code and the request's number.
    void scriptAnswer(Enums::RCode code, const QByteArray &answer);
    // Answers every login with this text once the scripted logins are used
    // up (none when empty).
    void setLoginAnswer(const QByteArray &answer);
    // Plays a relay as well: a hello (104) is answered with this relay
    // information, numbered 0, as code 1 or, wrapped, as 106 with sub-code 1.
    void setRelayInfo(const QByteArray &info, bool wrapped = false);
    // Requests of a code with no scripted answer go to the engine, on the
    // responder's thread, and its answers go back numbered as the request.
    void answerWith(EngineResponder *responder);
    // A message numbered 0 to every client whose handshake is done.
    void push(Enums::RCode code, const QByteArray &payload);
    // The answers of a code (its effective code) are kept back from now on,
    // as answers lost on the road: releaseHeld sends each of them `copies`
    // times, numbered as their requests, and ends the holding.
    void holdAnswers(Enums::RCode code);
    void releaseHeld(int copies = 1);
    // The answers held so far.
    int heldAnswers() const;
    // The manager stops as a process stopped by a signal: its thread runs
    // nothing (no datagram read, answered or sent) until thaw. The calls
    // above wait for its thread: made while it is frozen, they would wait
    // for ever.
    void freeze();
    // Freezes as the next request of the code comes in, before it is
    // confirmed or acted on: thawed, the manager acts on it; destroyed
    // frozen, as a killed process, it never does.
    void freezeAt(Enums::RCode code);
    void thaw();
    // Bytes as they stand, not encrypted, to every client it knows.
    void sendPlain(const QByteArray &bytes);

private:
    QThread thread;
    QPointer<FakeManagerServer> server;
    std::shared_ptr<QSemaphore> frozen;
    std::shared_ptr<std::atomic_bool> killed = std::make_shared<std::atomic_bool>(false);
    std::shared_ptr<FakeManagerRecord> seen;
    quint16 boundPort = 0;
};
