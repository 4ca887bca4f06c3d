#include "network/networker.h"

#include "core/logger.h"
#include "core/settings.h"
#include "core/trtext.h"
#include "network/dtlsassociation.h"
#include "network/packetpayload.h"
#include "network/tcpsocket.h"

#include <QTimer>

netWorker::netWorker(const QString &baseName, const Settings &settings, const netTimings &timings)
    : netClient(baseName), timings(timings), chunks(maxPayloadSize)
{
    skipLan = settings.skipLan;
    forceTcp = settings.tcpOnly;
    readBufferSize = settings.socketBuffer;
    relayPort = settings.udpPort;
    // The relays are a plain setting, so nothing has to be deciphered here.
    relayHosts = settings.relays;
    tcpLogin = settings.tcpLogin;
    dtlsKey = settings.dtlsPsk.toUtf8();
    waitUnit = quint8(qBound(3, timings.waitUnit, 255));
    clock.start();
}

netWorker::~netWorker()
{
    stopped = true;
}

void netWorker::log(const QString &line) const
{
    if (logger *general = logger::instance())
        general->write(line);
}

void netWorker::init()
{
    const auto makeTimer = [this](const char *name, bool singleShot) {
        auto *timer = new QTimer(this);
        timer->setObjectName(QLatin1String(name));
        timer->setSingleShot(singleShot);
        return timer;
    };
    midTimer = makeTimer("midTimer", true);
    lanTimer = makeTimer("lanTimer", true);
    heartbeatTimer = makeTimer("heartbeatTimer", false);
    waitTimer = makeTimer("waitTimer", true);
    repeatTimer = makeTimer("repeatTimer", false);
    connect(lanTimer, &QTimer::timeout, this, &netWorker::lanTimeout);
    connect(midTimer, &QTimer::timeout, this, &netWorker::midTimeout);
    connect(heartbeatTimer, &QTimer::timeout, this, &netWorker::heartbitTimeout);
    connect(waitTimer, &QTimer::timeout, this, &netWorker::waitTimeout);
    connect(repeatTimer, &QTimer::timeout, this, &netWorker::timeoutRepeatRequest);
}

void netWorker::setConnectionParams(const QString &name, const QString &login, const QString &pass)
{
    storeBaseName(name);
    storeLogin(login);
    storePassword(pass);
    authEmpty = false;
    searchStep = 0;
}

void netWorker::setCredentials(const QString &user, const QString &pass)
{
    storeLogin(user);
    storePassword(pass);
    authEmpty = true;
}

void netWorker::clearConnectionParams()
{
    storeBaseName(QString());
    storeLogin(QString());
    storePassword(QString());
}

void netWorker::setStopped(bool stop)
{
    log(QStringLiteral("setStopped %1").arg(stop ? 1 : 0));
    netClient::setStopped(stop);
}

void netWorker::useManagerLink(datagramLink *link, const QString &lanAddress)
{
    link->setParent(this);
    storeLanAddress(lanAddress);
    if (lanAddress.isEmpty())
        midAssociation = link;
    else
        lanAssociation = link;
    connect(link, &datagramLink::datagramReceived, this, &netWorker::readDatagram, Qt::UniqueConnection);
    connect(link, &datagramLink::lost, this, &netWorker::renewManagerLink, Qt::UniqueConnection);
    datagramMode = true;
}

DtlsAssociation *netWorker::makeAssociation(const QString &host, quint16 port)
{
    return makeAssociation(host, port, DtlsAssociation::keyCiphers());
}

DtlsAssociation *netWorker::makeAssociation(const QString &host, quint16 port, const QList<QSslCipher> &suites)
{
    auto *link = new DtlsAssociation(host, port, baseName(), dtlsKey, this, suites);
    // Its progress is left out; what went wrong goes to the log.
    connect(link, &DtlsAssociation::errorMessage, this, &netWorker::addMessage);
    connect(link, &DtlsAssociation::warningMessage, this, &netWorker::addMessage);
    return link;
}

quint8 netWorker::nextNumber()
{
    lastNumber = lastNumber == 255 ? 1 : quint8(lastNumber + 1);
    // A message of this number from now on answers the new request.
    dispatchedCode = -1;
    return lastNumber;
}

void netWorker::request(Enums::RCode code, const QByteArray &data, bool wait)
{
    if (stopped)
        return;
    extraWaits = 0;
    if (wait)
        awaitedSent = false;
    awaitedNumber = nextNumber();
    if (!datagramMode && tcpSocket) {
        log(QStringLiteral("T request %1 #%2").arg(int(code)).arg(lastNumber));
        if (!writeFrame(tcpSocket, packetTcp(code, 0, lastNumber, 0, data))) {
            log(QStringLiteral("T request %1 #%2 not written: %3").arg(int(code)).arg(lastNumber)
                    .arg(tcpSocket->errorString()));
            // Nothing left, so no answer can come: a waiting request ends at
            // once as an unanswered one does, counted as not sent.
            if (wait)
                fail(QString());
            return;
        }
        if (wait) {
            awaitedSent = true;
            awaitedCode = qint8(code);
            startWait(timings.answerWait);
        }
        return;
    }
    if (!datagramMode) {
        // No datagram road and no TCP connection: the main window hears of it
        // at once instead of waiting for an answer that cannot come.
        log(QStringLiteral("rq %1 #%2 without a connection").arg(int(code)).arg(lastNumber));
        emit RequestTimeout(QString());
        return;
    }
    log(QStringLiteral("U rq %1 #%2").arg(int(code)).arg(lastNumber));
    // A renewed association still in its handshake carries nothing: the
    // request is held for its login and has not left.
    const datagramLink *road = lanAddress().isEmpty() ? midAssociation.data() : lanAssociation.data();
    const bool held = road && !road->isUp();
    if (held)
        log(QStringLiteral("U rq %1 #%2 held until the renewed association is up").arg(int(code)).arg(lastNumber));
    bool sent = false;
    if (!lanAddress().isEmpty()) {
        sent = sendUdp(lanAssociation, packetUdp(code, 0, lastNumber, clientId(), data), pacing, {});
    } else if (code == Enums::RC_ClientGoodbye) {
        sent = sendUdp(midAssociation, packetUdp(code, code, 0, clientId(), data), 1, {});
    } else {
        const quint16 pace = code == Enums::RC_FileOperation ? quint16(2 * pacing) : pacing;
        sent = sendUdp(midAssociation, packetUdp(Enums::RC_ClientToManager, code, lastNumber, clientId(), data),
                       pace, {});
    }
    if (!sent)
        return;
    if (wait)
        awaitedSent = !held;
    if (wait && waitTimer) {
        confirmed = false;
        resendCount = 0;
        waitTimer->start(timings.confirmWait);
    }
}

void netWorker::disconnectFromServer()
{
    log(QStringLiteral("T disconnectFromServer"));
    request(Enums::RC_ClientGoodbye, QByteArrayLiteral("105"), false);
    if (tcpSocket && !datagramMode)
        tcpSocket->abort();
}

void netWorker::preparingToDie()
{
    log(QStringLiteral("preptodie"));
    stopped = true;
    for (QTimer *timer : {midTimer.data(), lanTimer.data(), heartbeatTimer.data(), waitTimer.data(),
                          repeatTimer.data()}) {
        if (!timer)
            continue;
        timer->disconnect(this);
        timer->stop();
    }
    for (const QPointer<TcpSocket> &socket : qAsConst(lanSockets)) {
        if (socket)
            socket->abort();
    }
    if (tcpSocket)
        tcpSocket->abort();
    log(QStringLiteral("preptodie END"));
    emit Finished();
}

void netWorker::fail(const QString &msg)
{
    // Before a login answer every end is a search that failed, whichever
    // timer noticed it: the main window shows the cause, so it is worked out.
    if (msg.isEmpty() && searchStarted && !loginAnswered && !forceTcp && failureCause().isEmpty())
        storeFailureCause(searchFailureCause());
    stopped = true;
    awaitedCode = qint8(255);
    // A stopped client neither resends nor asks again, so the main window
    // hears of the end once.
    for (QTimer *timer : {heartbeatTimer.data(), waitTimer.data(), repeatTimer.data()}) {
        if (timer)
            timer->stop();
    }
    emit RequestTimeout(msg);
}
