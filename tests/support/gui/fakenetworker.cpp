#include "tests/support/gui/fakenetworker.h"

#include <QJsonDocument>
#include <QMutexLocker>
#include <QTest>

void FakeNetRecord::add(const netCall &call)
{
    QMutexLocker lock(&mutex);
    list << call;
}

QList<netCall> FakeNetRecord::calls() const
{
    QMutexLocker lock(&mutex);
    return list;
}

QList<netCall> FakeNetRecord::callsOf(const QString &slot) const
{
    QList<netCall> found;
    for (const netCall &call : calls()) {
        if (call.slot == slot)
            found << call;
    }
    return found;
}

QStringList FakeNetRecord::names() const
{
    QStringList names;
    for (const netCall &call : calls())
        names << call.slot;
    return names;
}

bool FakeNetRecord::waitFor(const QString &slot, int count, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return callsOf(slot).size() >= count; }, timeoutMs);
}

FakeNetWorker::FakeNetWorker(const QString &baseName, QObject *parent)
    : netClient(baseName, parent), calls(std::make_shared<FakeNetRecord>())
{
}

void FakeNetWorker::scriptLogin(const QJsonObject &answer)
{
    loginOutcome outcome;
    outcome.answer = packetUdp(Enums::RC_Login, 0, QJsonDocument(answer).toJson(QJsonDocument::Compact));
    QMutexLocker lock(&scriptMutex);
    logins << outcome;
}

void FakeNetWorker::scriptLoginError(Enums::RCode error, const QByteArray &text)
{
    loginOutcome outcome;
    outcome.answer = packetUdp(error, 0, text);
    QMutexLocker lock(&scriptMutex);
    logins << outcome;
}

void FakeNetWorker::scriptLoginTimeout(const QString &msg)
{
    loginOutcome outcome;
    outcome.timeout = true;
    outcome.message = msg;
    QMutexLocker lock(&scriptMutex);
    logins << outcome;
}

void FakeNetWorker::scriptAnswer(Enums::RCode code, const QByteArray &answer)
{
    answerScript script;
    script.payload = answer;
    QMutexLocker lock(&scriptMutex);
    answers[code] << script;
}

void FakeNetWorker::scriptError(Enums::RCode code, Enums::RCode error, const QByteArray &text)
{
    answerScript script;
    script.error = true;
    script.errorCode = error;
    script.payload = text;
    QMutexLocker lock(&scriptMutex);
    answers[code] << script;
}

void FakeNetWorker::setManagerAddress(const QString &lanAddress, quint16 filePort)
{
    storeLanAddress(lanAddress);
    storeFilePort(filePort);
}

void FakeNetWorker::setSlotPause(int ms)
{
    QMutexLocker lock(&scriptMutex);
    pauseMs = ms;
}

void FakeNetWorker::push(const packetUdp &packet)
{
    QMetaObject::invokeMethod(this, [this, packet] { emit AddToQueue(packet); }, Qt::QueuedConnection);
}

void FakeNetWorker::push(qint8 code, qint8 subcode, const QByteArray &payload)
{
    push(packetUdp(code, subcode, 0, clientId(), payload));
}

void FakeNetWorker::fail(const QString &msg)
{
    QMetaObject::invokeMethod(this, [this, msg] {
        if (msg != QLatin1String("p.Number > waitNumber"))
            stopped = true;
        emit RequestTimeout(msg);
    }, Qt::QueuedConnection);
}

void FakeNetWorker::failWithCause(const QString &cause)
{
    storeFailureCause(cause);
    fail();
}

void FakeNetWorker::enter(const QString &slot, const QVariantList &args, bool skipped)
{
    int pause = 0;
    {
        QMutexLocker lock(&scriptMutex);
        pause = pauseMs;
    }
    if (pause > 0)
        QThread::msleep(pause);
    calls->add({slot, args, QThread::currentThread(), skipped});
}

void FakeNetWorker::deliverLogin()
{
    loginOutcome outcome;
    {
        QMutexLocker lock(&scriptMutex);
        if (logins.isEmpty())
            return;
        outcome = logins.takeFirst();
    }
    if (outcome.timeout) {
        stopped = true;
        emit RequestTimeout(outcome.message);
        return;
    }
    emit AddToQueue(outcome.answer);
}

void FakeNetWorker::init()
{
    enter(QStringLiteral("init"));
}

void FakeNetWorker::setConnectionParams(const QString &name, const QString &login, const QString &pass)
{
    enter(QStringLiteral("setConnectionParams"), {name, login, pass});
    storeBaseName(name);
    storeLogin(login);
    storePassword(pass);
}

void FakeNetWorker::lookForHost()
{
    enter(QStringLiteral("lookForHost"));
    deliverLogin();
}

void FakeNetWorker::request(Enums::RCode code, const QByteArray &data, bool wait)
{
    const QVariantList args {int(code), data, wait};
    if (stopped) {
        enter(QStringLiteral("request"), args, true);
        return;
    }
    enter(QStringLiteral("request"), args);
    lastNumber = lastNumber == 255 ? 1 : lastNumber + 1;
    answerScript script;
    {
        QMutexLocker lock(&scriptMutex);
        auto found = answers.find(code);
        if (found == answers.end() || found->isEmpty())
            return;
        script = found->takeFirst();
    }
    if (script.error)
        emit AddToQueue(packetUdp(script.errorCode, 0, lastNumber, clientId(), script.payload));
    else
        emit AddToQueue(packetUdp(Enums::RC_ManagerToClient, code, lastNumber, clientId(), script.payload));
}

void FakeNetWorker::setCredentials(const QString &user, const QString &pass)
{
    enter(QStringLiteral("setCredentials"), {user, pass});
    storeLogin(user);
    storePassword(pass);
}

void FakeNetWorker::connectAfterRelogin()
{
    enter(QStringLiteral("connectAfterRelogin"));
    deliverLogin();
}

void FakeNetWorker::clearConnectionParams()
{
    enter(QStringLiteral("clearConnectionParams"));
    storeBaseName(QString());
    storeLogin(QString());
    storePassword(QString());
}

void FakeNetWorker::setStopped(bool stop)
{
    enter(QStringLiteral("setStopped"), {stop});
    netClient::setStopped(stop);
}

void FakeNetWorker::disconnectFromServer()
{
    enter(QStringLiteral("disconnectFromServer"));
    request(Enums::RC_ClientGoodbye, QByteArrayLiteral("105"), false);
}

void FakeNetWorker::preparingToDie()
{
    enter(QStringLiteral("preparingToDie"));
    stopped = true;
    emit Finished();
}

void onThread(QObject *object, const std::function<void()> &call)
{
    QMetaObject::invokeMethod(object, call, Qt::BlockingQueuedConnection);
}

QThread *startNetThread(netClient *client)
{
    auto *thread = new QThread;
    client->moveToThread(thread);
    QObject::connect(thread, &QThread::started, client, &netClient::init);
    QObject::connect(client, &netClient::Finished, thread, &QThread::quit);
    QObject::connect(client, &netClient::Finished, client, &QObject::deleteLater);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return thread;
}

bool stopNetThread(QPointer<netClient> client, QPointer<QThread> thread, int timeoutMs)
{
    if (client && thread && thread->isRunning() && client->thread() == thread)
        QMetaObject::invokeMethod(client, "preparingToDie", Qt::BlockingQueuedConnection);
    return QTest::qWaitFor([&] { return thread.isNull(); }, timeoutMs);
}

FakeNetMaker::FakeNetMaker(std::function<void(FakeNetWorker *)> prepare)
{
    setNetClientMaker([this, prepare](const QString &baseName, const Settings &) -> netClient * {
        auto *fake = new FakeNetWorker(baseName);
        if (prepare)
            prepare(fake);
        made = fake;
        ++madeCount;
        return fake;
    });
}

FakeNetMaker::~FakeNetMaker()
{
    setNetClientMaker({});
}
