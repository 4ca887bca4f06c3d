#pragma once

#include "core/enums.h"
#include "network/packetudp.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

class Settings;

// The client of the manager protocol for one remote project, as the main
// window sees it. It is created on the GUI thread, moved to a thread of its
// own and reached by invoking its slots; it answers only through its signals.
// The members the main window reads are behind accessors that are safe to call
// from the GUI thread while the client runs on its own.
class netClient : public QObject
{
    Q_OBJECT
public:
    explicit netClient(const QString &baseName, QObject *parent = nullptr);
    ~netClient() override;

    // The project's name on the manager.
    QString baseName() const;
    QString login() const;
    // The operating-system user name: USERNAME, else USER.
    QString userName() const;
    // The local host name, a backslash and the user name.
    QString computer() const;
    // The id the manager gave this client; the login answer writes it from
    // the GUI thread, the client reads it for every packet it builds.
    quint8 clientId() const;
    void setClientId(quint8 id);
    // The manager's file-store port.
    quint16 filePort() const;
    // The manager's LAN address; empty when the client goes through the relay.
    QString lanAddress() const;
    bool isStopped() const;
    // What failed, and the setting to check, when the connection could not be
    // made (in the interface language); empty when unknown.
    QString failureCause() const;
    // Whether the last request that waits for its answer was written out:
    // a connection lost before the answer may then have carried it to the
    // server, and its effect is not known.
    bool awaitedRequestSent() const { return awaitedSent; }

public slots:
    // Set-up on the client's own thread, connected to the thread's started.
    virtual void init() = 0;
    virtual void setConnectionParams(const QString &name, const QString &login, const QString &pass) = 0;
    virtual void lookForHost() = 0;
    virtual void request(Enums::RCode code, const QByteArray &data, bool wait) = 0;
    virtual void setCredentials(const QString &user, const QString &pass) = 0;
    virtual void connectAfterRelogin() = 0;
    virtual void clearConnectionParams() = 0;
    // Written directly from the GUI thread as well as queued.
    virtual void setStopped(bool stop);
    virtual void disconnectFromServer() = 0;
    // Stops timers and sockets, then emits Finished.
    virtual void preparingToDie() = 0;

signals:
    // The client failed or lost the connection; an empty text is a lost one.
    void RequestTimeout(const QString &msg = QString());
    // A complete received message, payload uncompressed.
    void AddToQueue(const packetUdp &p);
    void Finished();

protected:
    QString password() const;
    void storeBaseName(const QString &name);
    void storeLogin(const QString &login);
    void storePassword(const QString &pass);
    void storeFilePort(quint16 port);
    void storeLanAddress(const QString &address);
    void storeFailureCause(const QString &text);

    std::atomic<bool> stopped {false};
    std::atomic<bool> awaitedSent {false};

private:
    mutable QMutex mutex;
    QString base;
    QString user;
    QString pass;
    QString osUser;
    QString computerText;
    QString lan;
    QString cause;
    quint16 port = 0;
    std::atomic<quint8> id {0};
};

// Makes the client of a remote project. The maker is replaceable so that tests
// can hand out a fake; an empty maker restores the default one.
using netClientMaker = std::function<netClient *(const QString &baseName, const Settings &settings)>;
void setNetClientMaker(netClientMaker maker);
// The default maker makes a netWorker; callers still treat a null client (a
// maker that gives none) as a project that cannot connect.
netClient *makeNetClient(const QString &baseName, const Settings &settings);
