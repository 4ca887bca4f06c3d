#pragma once

#include "network/netclient.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QStringList>
#include <QThread>
#include <QVariantList>

#include <functional>
#include <memory>

// One slot call a fake network client saw.
struct netCall
{
    QString slot;
    QVariantList args;
    QThread *thread = nullptr;
    // The slot returned at once because the client was stopped.
    bool skipped = false;
};

// The calls a fake client saw, safe to read from the test thread while the
// client runs. Shared with the test, so it outlives the client, which deletes
// itself on its thread after Finished.
class FakeNetRecord
{
public:
    void add(const netCall &call);
    QList<netCall> calls() const;
    QList<netCall> callsOf(const QString &slot) const;
    // The slot names in call order.
    QStringList names() const;
    // Waits, handling the test thread's events, until the slot was called
    // count times.
    bool waitFor(const QString &slot, int count = 1, int timeoutMs = 5000) const;

private:
    mutable QMutex mutex;
    QList<netCall> list;
};

// A network client that answers what the test scripted. It runs on a thread
// of its own like the real one: scripts and pushes may be given from the test
// thread at any time, answers and pushed messages are emitted on the client's
// thread. While stopped, `request` returns at once (recorded as skipped); like
// the real client, the search and the shutdown slots do not look at the flag.
class FakeNetWorker : public netClient
{
    Q_OBJECT
public:
    explicit FakeNetWorker(const QString &baseName = QString(), QObject *parent = nullptr);

    std::shared_ptr<FakeNetRecord> record() const { return calls; }

    // The outcome of the next lookForHost or connectAfterRelogin, in turn: a
    // login answer (code 2, compact JSON), an error code answer, or a
    // RequestTimeout with the text (which stops the client). Without a script
    // left the search brings nothing.
    void scriptLogin(const QJsonObject &answer);
    void scriptLoginError(Enums::RCode error, const QByteArray &text = QByteArray());
    void scriptLoginTimeout(const QString &msg = QString());

    // The answers to the next requests of a code, in turn: a code-106 packet
    // with the code as sub-code and the text as payload, or the error code
    // with the text. A request without a script left gets no answer.
    void scriptAnswer(Enums::RCode code, const QByteArray &answer);
    void scriptError(Enums::RCode code, Enums::RCode error, const QByteArray &text = QByteArray());

    // What the search would have learnt of the manager.
    void setManagerAddress(const QString &lanAddress, quint16 filePort);
    // Every slot waits this long before it does its work (shows that a
    // blocking call really waits).
    void setSlotPause(int ms);

    // Delivered on the client's thread through AddToQueue: a message the
    // manager pushes unasked (server messages, change notices, system codes).
    void push(const packetUdp &packet);
    void push(qint8 code, qint8 subcode, const QByteArray &payload);
    // Emits RequestTimeout(msg) on the client's thread; like a failure of the
    // real client it stops the client, except for the text the client sends
    // about a datagram numbered ahead of its request.
    void fail(const QString &msg = QString());
    // The same with an empty text, what failed kept as the real client
    // keeps it.
    void failWithCause(const QString &cause);

public slots:
    void init() override;
    void setConnectionParams(const QString &name, const QString &login, const QString &pass) override;
    void lookForHost() override;
    void request(Enums::RCode code, const QByteArray &data, bool wait) override;
    void setCredentials(const QString &user, const QString &pass) override;
    void connectAfterRelogin() override;
    void clearConnectionParams() override;
    void setStopped(bool stop) override;
    void disconnectFromServer() override;
    void preparingToDie() override;

private:
    struct loginOutcome
    {
        bool timeout = false;
        QString message;
        packetUdp answer;
    };
    struct answerScript
    {
        bool error = false;
        qint8 errorCode = 0;
        QByteArray payload;
    };

    void enter(const QString &slot, const QVariantList &args = QVariantList(), bool skipped = false);
    void deliverLogin();

    std::shared_ptr<FakeNetRecord> calls;
    mutable QMutex scriptMutex;
    QList<loginOutcome> logins;
    QHash<qint8, QList<answerScript>> answers;
    int pauseMs = 0;
    quint8 lastNumber = 0;
};

// Runs the call on the object's thread and waits for it.
void onThread(QObject *object, const std::function<void()> &call);

// Starts a client on a new thread, wired the way the main window wires it:
// started to init, Finished to the thread's quit and to the client's deferred
// deletion, the thread's finished to its own.
QThread *startNetThread(netClient *client);
// Stops it the way the main window does (a blocking preparingToDie when the
// client still lives) and waits until the thread is gone.
bool stopNetThread(QPointer<netClient> client, QPointer<QThread> thread, int timeoutMs = 5000);

// Installs a maker of fake clients while it lives, and restores the default
// maker after. prepare, when given, scripts each fake before it is returned.
class FakeNetMaker
{
public:
    explicit FakeNetMaker(std::function<void(FakeNetWorker *)> prepare = {});
    ~FakeNetMaker();
    FakeNetMaker(const FakeNetMaker &) = delete;
    FakeNetMaker &operator=(const FakeNetMaker &) = delete;

    // The last fake made, null before the first and after its deletion.
    FakeNetWorker *last() const { return made.data(); }
    int count() const { return madeCount; }

private:
    QPointer<FakeNetWorker> made;
    int madeCount = 0;
};
