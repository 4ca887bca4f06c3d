/*
 * Keeps the state the GUI thread reads while the client runs on its own thread. The changing
 * strings and the port are copied in and out under one mutex, the id and the stop flag are
 * atomics, and the names worked out in the constructor need no lock because nothing writes them
 * later. The last functions choose which client class is made.
 */
#include "network/netclient.h"

#include "core/settings.h"
#include "network/networker.h"

#include <QHostInfo>
#include <QMutexLocker>

netClient::netClient(const QString &baseName, QObject *parent) : QObject(parent), base(baseName)
{
    osUser = qEnvironmentVariable("USERNAME");
    if (osUser.isEmpty())
        osUser = qEnvironmentVariable("USER");
    // The two-argument arg fills both places in one pass, so a %2 inside the host name stays as it
    // is.
    computerText = QStringLiteral("%1\\%2").arg(QHostInfo::localHostName(), osUser);
    registerPacketTypes();
}

netClient::~netClient()
{
    stopped = true;
}

QString netClient::baseName() const
{
    QMutexLocker lock(&mutex);
    return base;
}

QString netClient::login() const
{
    QMutexLocker lock(&mutex);
    return user;
}

QString netClient::userName() const
{
    return osUser;
}

QString netClient::computer() const
{
    return computerText;
}

quint8 netClient::clientId() const
{
    return id;
}

void netClient::setClientId(quint8 clientId)
{
    id = clientId;
}

quint16 netClient::filePort() const
{
    QMutexLocker lock(&mutex);
    return port;
}

QString netClient::lanAddress() const
{
    QMutexLocker lock(&mutex);
    return lan;
}

bool netClient::isStopped() const
{
    return stopped;
}

// The flag is atomic, so a direct call from the GUI thread takes effect without waiting for the
// client's event loop.
void netClient::setStopped(bool stop)
{
    stopped = stop;
}

QString netClient::password() const
{
    QMutexLocker lock(&mutex);
    return pass;
}

void netClient::storeBaseName(const QString &name)
{
    QMutexLocker lock(&mutex);
    base = name;
}

void netClient::storeLogin(const QString &login)
{
    QMutexLocker lock(&mutex);
    user = login;
}

void netClient::storePassword(const QString &password)
{
    QMutexLocker lock(&mutex);
    pass = password;
}

void netClient::storeFilePort(quint16 filePort)
{
    QMutexLocker lock(&mutex);
    port = filePort;
}

void netClient::storeLanAddress(const QString &address)
{
    QMutexLocker lock(&mutex);
    lan = address;
}

QString netClient::failureCause() const
{
    QMutexLocker lock(&mutex);
    return cause;
}

void netClient::storeFailureCause(const QString &text)
{
    QMutexLocker lock(&mutex);
    cause = text;
}

namespace {

// Built empty on the first call; the returned reference lets setNetClientMaker replace it in
// place.
netClientMaker &currentMaker()
{
    static netClientMaker maker;
    return maker;
}

} // namespace

void setNetClientMaker(netClientMaker maker)
{
    currentMaker() = std::move(maker);
}

netClient *makeNetClient(const QString &baseName, const Settings &settings)
{
    const netClientMaker &maker = currentMaker();
    // The default client gets no parent, since Qt does not move a QObject with a parent to another
    // thread.
    return maker ? maker(baseName, settings) : new netWorker(baseName, settings);
}
