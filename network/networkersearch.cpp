// The search for the manager: the relays, the manager's LAN addresses, the
// relay's forwarding port, the login on the first association that comes up,
// and the restart after new credentials.
#include "network/networker.h"

#include "core/str.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"
#include "network/dtlsassociation.h"
#include "network/relayinfo.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QThread>
#include <QTimer>
#include <QVariantMap>

#include <algorithm>

namespace {

bool isAddress(const QString &text, const QString &address)
{
    const QHostAddress a(text);
    return !a.isNull() && a.isEqual(QHostAddress(address), QHostAddress::TolerantConversion);
}

} // namespace

// Blocks the calling thread, so no event is delivered meanwhile. openLink() calls it once per
// link, so opening five links costs at least 5 ms.
void netWorker::pause() const
{
    QThread::msleep(1);
}

datagramLink *netWorker::newLink(const QString &address, quint16 port)
{
    return makeAssociation(address, port);
}

void netWorker::addMessage(const QString &message)
{
    // A flood of one kind is one line and a count: the log counts repeats.
    log(message);
}

// The signals are connected before open(), so one emitted while the link opens is not lost.
// onReady decides what goes out first on the new link: the hello to a relay, the login to a LAN
// address, or the login through the relay.
datagramLink *netWorker::openLink(const QString &address, quint16 port, void (netWorker::*onReady)())
{
    datagramLink *link = newLink(address, port);
    connect(link, &datagramLink::ready, this, onReady);
    connect(link, &datagramLink::datagramReceived, this, &netWorker::readDatagram);
    connect(link, &datagramLink::lost, this, &netWorker::renewManagerLink);
    link->open();
    pause();
    return link;
}

// Gives the address as text, or an empty string when the name does not resolve. A literal address
// skips the lookup; a name is looked up synchronously, so the thread waits for the answer. IPv4 is
// preferred, and the first address of another kind serves only when there is none.
QString netWorker::resolvedRelay(const QString &host)
{
    const QHostAddress literal(host);
    if (!literal.isNull())
        return literal.toString();
    const QHostInfo info = QHostInfo::fromName(host);
    const QList<QHostAddress> addresses = info.addresses();
    if (info.error() != QHostInfo::NoError || addresses.isEmpty()) {
        log(QStringLiteral("relay %1 does not resolve: %2").arg(host, info.errorString()));
        return QString();
    }
    for (const QHostAddress &address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    }
    return addresses.first().toString();
}

// Moves the search one step on: step 1 asks the relays, step 2 tries the LAN and is entered from
// relayInformation(), step 3 logs in through the relay's forwarding port. A time-out in step 1
// raises the counter to 2, which matches neither branch here and so ends in failSearch(); a
// time-out in step 2 raises it to 3, which goes on only if a relay gave a midPort.
void netWorker::lookForHost()
{
    log(QStringLiteral("T lookForHost %1, %2").arg(searchStep).arg(0));
    searchStarted = true;
    // The main window's login from here on.
    renewing = false;
    resendAfterRenewal = false;
    if (forceTcp)
        searchStep = 4;
    if (searchStep > 3) {
        // With the TCP road forced nothing was asked, so there is no cause to name.
        if (forceTcp)
            fail(QString());
        else
            failSearch();
        return;
    }
    ++searchStep;
    if (searchStep == 1) {
        // What an earlier search gathered is dropped, or its troubles and servers would be named
        // as the cause of this one's failure.
        troubleSeen = datagramLink::trouble::none;
        triedServers.clear();
        relayAddress.clear();
        relayResolved.clear();
        for (const QString &host : qAsConst(relayHosts)) {
            const QString address = resolvedRelay(host);
            // Appended even when empty: entry i must belong to relayHosts[i], since
            // searchFailureCause() finds the unresolved names by index and relayInformation()
            // derives relayIndex from the position.
            relayResolved << address;
            if (address.isEmpty())
                continue;
            relayAssociations.insert(address, openLink(address, relayPort, &netWorker::sendRelayHello));
        }
        if (relayAssociations.isEmpty()) {
            // Nobody to wait for: the step's time-out would end the same way.
            log(QStringLiteral("no relay to ask"));
            failSearch();
            return;
        }
        if (midTimer)
            midTimer->start(timings.searchStep);
        return;
    }
    if (searchStep == 3 && midPort != 0) {
        noteTried(relayAddress, midPort);
        // A link that exists already is used again, and the login is sent at once instead of on
        // its ready signal. A new link also goes into relayAssociations, so closing the relay
        // links stops it too.
        if (!midAssociation) {
            midAssociation = openLink(relayAddress, midPort, &netWorker::sendMidLogin);
            relayAssociations.insert(relayAddress, midAssociation);
        } else {
            sendMidLogin();
        }
        if (midTimer)
            midTimer->start(timings.searchStep);
        return;
    }
    failSearch();
}

// Keeps the maximum in troubleSeen, which only rises until step 1 resets it. The links are erased
// from their maps when a step ends, so their troubles have to be gathered before that.
void netWorker::noteLinkTroubles()
{
    // The enumeration runs from the least telling trouble to the most.
    const auto note = [this](const datagramLink *link) {
        if (link)
            troubleSeen = std::max(troubleSeen, link->linkTrouble());
    };
    for (const QPointer<datagramLink> &link : qAsConst(relayAssociations))
        note(link);
    for (const QPointer<datagramLink> &link : qAsConst(lanAssociations))
        note(link);
    note(midAssociation);
}

void netWorker::noteTried(const QString &address, quint16 port)
{
    const QString host = address.contains(QLatin1Char(':')) ? QLatin1Char('[') + address + QLatin1Char(']') : address;
    const QString server = host + QLatin1Char(':') + QString::number(port);
    if (!triedServers.contains(server))
        triedServers << server;
}

// Picks the most telling cause first: a trouble seen on a link, then a relay that answered but led
// to no server, and last the relays that stayed silent or did not resolve. checkOne is a pattern
// whose %1 is filled with the setting's name at each use.
QString netWorker::searchFailureCause()
{
    noteLinkTroubles();
    const QString checkOne = trText(QStringLiteral("Check the setting \"%1\"."));
    // The relays, on the port of "udp", name the servers and their ports.
    const QString check = trText(QStringLiteral("Check the settings \"%1\" and \"%2\"."))
                              .arg(QStringLiteral("Relays"), QStringLiteral("udp"));
    switch (troubleSeen) {
    case datagramLink::trouble::noKeySuite:
        return DtlsAssociation::noKeySuiteText();
    case datagramLink::trouble::noSharedSuite:
        return DtlsAssociation::noSharedSuiteText() + QLatin1Char(' ') + check;
    case datagramLink::trouble::keyDiffers:
        return DtlsAssociation::keyDoubtText() + QLatin1Char(' ') + checkOne.arg(QStringLiteral("DtlsPsk"));
    case datagramLink::trouble::none:
        break;
    }
    if (!relayAddress.isEmpty()) {
        if (!triedServers.isEmpty())
            return trText(QStringLiteral("The server named by the relay did not answer on %1."))
                       .arg(triedServers.join(QStringLiteral(", ")))
                   + QLatin1Char(' ') + checkOne.arg(QStringLiteral("Relays"));
        // The relay answered, but gave no address and port to try.
        if (skipLan && lanPortUdp != 0 && !lanIpv4.isEmpty())
            return trText(QStringLiteral("The relay named only local network addresses, which the setting \"%1\" "
                                         "skips; no server was asked."))
                .arg(QStringLiteral("inet"));
        return trText(QStringLiteral("The relay named no server address to try; no server was asked.")) + QLatin1Char(' ')
               + checkOne.arg(QStringLiteral("Relays"));
    }
    QStringList peers;
    QStringList unresolved;
    for (int i = 0; i < relayHosts.size(); ++i) {
        const QString &host = relayHosts.at(i);
        // The size check covers a search that failed before the relays were resolved: a host
        // without an entry counts as silent, not as unresolved.
        if (i < relayResolved.size() && relayResolved.at(i).isEmpty())
            unresolved << host;
        else
            peers << host + QLatin1Char(':') + QString::number(relayPort);
    }
    QString names;
    if (unresolved.size() == 1)
        names = trText(QStringLiteral("The relay name %1 does not resolve.")).arg(unresolved.first());
    else if (!unresolved.isEmpty())
        names = trText(QStringLiteral("The relay names %1 do not resolve.")).arg(unresolved.join(QStringLiteral(", ")));
    // With no peers and no unresolved names the list of relays is empty, so only the advice on
    // both settings is left to give.
    if (peers.isEmpty())
        return names.isEmpty() ? check : names + QLatin1Char(' ') + checkOne.arg(QStringLiteral("Relays"));
    const QString silent = trText(QStringLiteral("No relay answered on %1.")).arg(peers.join(QStringLiteral(", ")));
    return (names.isEmpty() ? silent : silent + QLatin1Char(' ') + names) + QLatin1Char(' ') + check;
}

void netWorker::failSearch()
{
    // Stored first, so that the cause is in place when fail() runs; fail() itself gets no text.
    storeFailureCause(searchFailureCause());
    fail(QString());
}

QList<QHostAddress> netWorker::ownAddresses() const
{
    return QNetworkInterface::allAddresses();
}

QStringList netWorker::lanCandidates(const QStringList &relayNamed) const
{
    // A loopback address names no machine: the manager's own would be
    // somebody else's port here.
    QStringList candidates;
    for (const QString &text : relayNamed) {
        if (!QHostAddress(text).isLoopback())
            candidates << text;
    }
    const QList<QHostAddress> own = ownAddresses();
    const bool local = std::any_of(candidates.cbegin(), candidates.cend(), [&own](const QString &text) {
        return std::any_of(own.cbegin(), own.cend(), [&text](const QHostAddress &address) {
            return !address.isLoopback() && isAddress(text, address.toString());
        });
    });
    // On this machine the manager is reached through loopback, which any
    // other local user could bind as well, so only then.
    if (local)
        candidates << QStringLiteral("127.0.0.1");
    candidates.sort();
    return candidates;
}

void netWorker::sendRelayHello()
{
    // sender() is set only while a signal's slot runs, so a direct call would return here without
    // sending.
    auto *link = qobject_cast<datagramLink *>(sender());
    if (!link || stopped)
        return;
    QVariantMap hello;
    hello.insert(QStringLiteral("N"), baseName());
    hello.insert(QStringLiteral("V"), clientVersion());
    // The wait starts anew when the hello goes out, so the time the association took to come up is
    // not taken from the relay's time to answer. Each further relay that comes up extends the one
    // shared wait.
    if (midTimer)
        midTimer->start(timings.searchStep);
    sendMessage(link, Enums::RC_ClientHello, 0, usefulFunctions::mapToJson(hello).toUtf8(), 1, {});
}

// The first relay to answer decides the search. A stated limit, a missing version or a version
// other than baseVersion() ends it; otherwise the ports and addresses are taken over and the LAN
// step begins.
void netWorker::relayInformation(const packetUdp &p, const QString &sender)
{
    // A relay's copy that comes after the search went on would start the
    // LAN step a second time.
    if (searchStep != 1) {
        log(QStringLiteral("relay info in step %1, dropped").arg(searchStep));
        return;
    }
    if (midTimer)
        midTimer->stop();
    const relayInfo info = relayInfo::read(p.payload);
    if (info.limitExceeded) {
        log(QStringLiteral("M limit exceeded"));
        fail(trText(QStringLiteral("Connection limit exceeded")));
        return;
    }
    if (!info.hasVersion) {
        log(QStringLiteral("no version"));
        fail(QString());
        return;
    }
    if (info.version != baseVersion()) {
        log(QStringLiteral("version %1, base version %2").arg(baseVersion(), info.version));
        fail(trText(QStringLiteral("Base \"%1\" works under the control of Veko v%2.")).arg(baseName(), info.version));
        return;
    }
    // A port the relay leaves out keeps the value it had before; only the address lists are
    // replaced each time.
    if (info.lanPortTcp)
        lanPortTcp = *info.lanPortTcp;
    if (info.lanPortUdp)
        lanPortUdp = *info.lanPortUdp;
    if (info.filePort)
        storeFilePort(*info.filePort);
    lanIpv4 = lanCandidates(info.ipv4);
    lanIpv6.clear();
    for (const QString &address : info.ipv6) {
        if (!QHostAddress(address).isLoopback())
            lanIpv6 << address;
    }
    if (info.midPort)
        midPort = *info.midPort;
    relayAddress = sender;
    // Stays -1 if the sender matches none of the resolved relays. isAddress() is used because the
    // sender's address may be spelt differently, and the empty entries of unresolved relays never
    // match.
    relayIndex = -1;
    for (int i = 0; i < relayResolved.size(); ++i) {
        if (isAddress(relayResolved.at(i), relayAddress)) {
            relayIndex = i;
            break;
        }
    }
    // Set before either branch: midTimeout() goes on to lookForHost(), which raises 2 to 3 and so
    // reaches the forwarding port.
    searchStep = 2;
    if (lanPortUdp != 0)
        connectToManagerUdp();
    else
        midTimeout();
}

void netWorker::connectToManagerUdp()
{
    if (stopped)
        return;
    log(QStringLiteral("connectToManagerUdp"));
    pause();
    closeRelayAssociations(QString());
    // Set here as well because connectAfterRelogin() comes in with whatever step the last search
    // ended on, and sendManagerHello() sends no login outside step 2.
    searchStep = 2;
    if (skipLan) {
        log(QStringLiteral("skip LAN connection (udp)"));
        closeLanAssociations(QString());
        midTimeout();
        return;
    }
    if (!midAssociation && lanIpv4.isEmpty()) {
        // No address to try: on to the relay's forwarding port at once.
        log(QStringLiteral("no LAN address to try"));
        midTimeout();
        return;
    }
    if (!midAssociation) {
        if (midTimer)
            midTimer->stop();
        // The addresses are tried side by side under one wait, and the first link to come up gets
        // the login.
        for (const QString &address : qAsConst(lanIpv4)) {
            log(QStringLiteral("Udp connect to manager %1:%2").arg(address).arg(lanPortUdp));
            noteTried(address, lanPortUdp);
            lanAssociations.insert(address, openLink(address, lanPortUdp, &netWorker::sendManagerHello));
        }
    } else {
        storeLanAddress(QString());
        noteTried(relayAddress, lanPortUdp);
        midAssociation->reconnect(lanPortUdp);
    }
    if (midTimer)
        midTimer->start(timings.searchStep);
}

// The first LAN link that is ready wins: storing its address makes this slot turn away the later
// ones, and the others are closed.
void netWorker::sendManagerHello()
{
    auto *link = qobject_cast<datagramLink *>(sender());
    // Also a LAN association that comes up after its step is over carries no
    // login: the search has gone on to the relay.
    if (!link || stopped || searchStep != 2 || !lanAddress().isEmpty())
        return;
    // A link already taken out of the map has no key, so a late ready signal from it ends here.
    const QString address = lanAssociations.key(link);
    if (address.isEmpty())
        return;
    if (midTimer)
        midTimer->stop();
    log(QStringLiteral("Udp sendManagerHello"));
    storeLanAddress(address);
    datagramMode = true;
    lanAssociation = lanAssociations.value(address);
    closeLanAssociations(address);
    sendLogin(link, false, timings.loginWait);
}

// Does not depend on sender(), so lookForHost() can call it directly as well as through the link's
// ready signal.
void netWorker::sendMidLogin()
{
    if (stopped)
        return;
    log(QStringLiteral("U i-mid ready"));
    datagramMode = true;
    if (midTimer)
        midTimer->stop();
    awaitedCode = Enums::RC_Login;
    sendLogin(midAssociation, true, timings.midLoginWait);
}

// Through the relay the login travels as the subcode of RC_ClientToManager, with the client's id;
// on a direct link RC_Login is the code itself. The counters are reset so that this login gets its
// full number of resends and waits.
void netWorker::sendLogin(datagramLink *link, bool throughRelay, int waitMs)
{
    const quint8 number = nextNumber();
    if (throughRelay)
        sendUdp(link, packetUdp(Enums::RC_ClientToManager, Enums::RC_Login, number, clientId(), loginMessage()), 1, {});
    else
        sendMessage(link, Enums::RC_Login, number, loginMessage(), 1, {});
    sentAt = now();
    confirmed = false;
    resendCount = 0;
    extraWaits = 0;
    if (waitTimer)
        waitTimer->start(waitMs);
}

// Builds the same JSON for the datagram and the TCP login. The local variable hides the method
// login(), hence the this-> below.
QByteArray netWorker::loginMessage() const
{
    QVariantMap login;
    login.insert(Str::keyLogin(), this->login());
    login.insert(Str::keyPassword(), password());
    login.insert(Str::keyComputer(), computer());
    login.insert(Str::keyVersion(), clientVersion());
    login.insert(Str::keyOs(), QString::number(osCode));
    login.insert(Str::keyAuthEmpty(), authEmpty ? QStringLiteral("1") : QStringLiteral("0"));
    return usefulFunctions::mapToJson(login).toUtf8();
}

// Ends a step, whether its timer ran out or a caller found nothing to try. The timer is stopped
// for the second case, or it would later end the next step early.
void netWorker::midTimeout()
{
    if (stopped)
        return;
    if (midTimer)
        midTimer->stop();
    // Before the step's links are let go.
    noteLinkTroubles();
    if (searchStarted) {
        closeRelayAssociations(QString());
        lookForHost();
        return;
    }
    log(QStringLiteral("midTimeout %1").arg(relayAddress));
    failSearch();
}

// The pending events are left to the thread's loop: delivered here, inside a
// datagram's handler, they would run the client's slots re-entrantly, and a
// release posted from the handler would wait for the thread's next wake-up.
void netWorker::closeRelayAssociations(const QString &spared)
{
    // An empty spared closes all links. erase() gives the next entry, so the iterator is advanced
    // by hand only for the spared one.
    for (auto it = relayAssociations.begin(); it != relayAssociations.end();) {
        if (!spared.isEmpty() && it.key() == spared) {
            ++it;
            continue;
        }
        if (it.value())
            it.value()->stop();
        it = relayAssociations.erase(it);
    }
}

void netWorker::closeLanAssociations(const QString &spared)
{
    for (auto it = lanAssociations.begin(); it != lanAssociations.end();) {
        if (!spared.isEmpty() && it.key() == spared) {
            ++it;
            continue;
        }
        if (datagramLink *link = it.value()) {
            link->stop();
            // Deferred: the association may be the one whose signal runs.
            link->deleteLater();
        }
        it = lanAssociations.erase(it);
    }
}

// The stored address has to be cleared too: while it is set, sendManagerHello() refuses every new
// LAN link.
void netWorker::dropLanManager()
{
    closeLanAssociations(QString());
    lanAssociation = nullptr;
    storeLanAddress(QString());
}

// Logs in again by the road used last: TCP, the LAN addresses already known from the relay, or a
// whole new search when no LAN manager was in use.
void netWorker::connectAfterRelogin()
{
    log(QStringLiteral("T connectAfterRelogin"));
    loginAnswered = false;
    renewing = false;
    resendAfterRenewal = false;
    if (!datagramMode) {
        connectToManagerTcp();
        return;
    }
    if (heartbeatTimer)
        heartbeatTimer->stop();
    // The earlier login is given up: its wait would resend it through a
    // link let go here, or move the new search on.
    if (waitTimer)
        waitTimer->stop();
    if (!lanAddress().isEmpty()) {
        dropLanManager();
        connectToManagerUdp();
        return;
    }
    closeRelayAssociations(QString());
    // Its link was stopped with the relay links; cleared, it makes step 3 open a new one instead
    // of logging in over the old.
    midAssociation = nullptr;
    closeLanAssociations(QString());
    // lookForHost() counts up first, so 0 asks the relays again; a 3 left from the last search
    // would become 4 and fail at once.
    searchStep = 0;
    lookForHost();
}
