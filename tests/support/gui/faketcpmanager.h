#pragma once

#include "network/packettcp.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

class QTcpServer;
class QTcpSocket;

// The manager's TCP side on 127.0.0.1, living on the thread that makes it:
// it reads the client's frames, confirms and answers a login with the
// scripted answer, answers heartbeats unless told to be silent, and writes
// whatever frames or bytes a test gives it (a frame cut in two, two frames in
// one write, a frame repeated).
class FakeTcpManager : public QObject
{
    Q_OBJECT
public:
    explicit FakeTcpManager(QObject *parent = nullptr);
    ~FakeTcpManager() override;

    quint16 port() const { return boundPort; }
    bool connected() const { return !peer.isNull(); }

    // The bytes of one frame as the manager writes it.
    static QByteArray frame(qint8 code, qint8 subcode, quint8 number, quint8 clientId, const QByteArray &payload);

    // The login's answer (code 2, the login's number, after a confirmation);
    // empty: a login is neither confirmed nor answered.
    void setLoginAnswer(const QByteArray &answer) { loginAnswer = answer; }
    void setSilent(bool quiet) { silent = quiet; }
    // Bytes to the connected client as they stand, in one write.
    void write(const QByteArray &bytes);
    // Closes the connection to the client, as a manager that went away.
    void hangUp();

    // The frames the client sent, in order.
    QList<packetTcp> received() const { return frames; }
    QList<packetTcp> receivedOf(qint8 code) const;

private:
    void accept();
    void read();

    QTcpServer *server = nullptr;
    QPointer<QTcpSocket> peer;
    QByteArray buffer;
    QList<packetTcp> frames;
    QByteArray loginAnswer;
    bool silent = false;
    quint16 boundPort = 0;
};
