#pragma once

#include "platform/automation.h"

#include <QEnableSharedFromThis>
#include <QJsonObject>
#include <QMutex>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

// How the helper starts its office: `soffice`, listening on a pipe whose
// name the helper draws for it; the helper never connects to an office it did
// not start.
struct unoOffice
{
    QString soffice;    // the office program; empty: "soffice" as found on PATH
    QString profileUrl; // a private profile ("file:///..."); empty: the user's own (an office
                        // running on a profile takes a start on it over)
    bool headless = true;
};

// What the helper's hello told: the office it talks to.
struct unoHello
{
    QString python;
    QString office;     // the office's version
    QString pipe;       // the pipe the office listens on
    qint64 pid = 0;     // the office's launcher, when the helper started it
    bool started = false;
    bool headless = false;
};

// The client of the office bridge helper (platform/uno/vekouno.py, see
// PROTOCOL.md): one helper process speaking JSON lines on a socket pair.
// Every exchange holds the client's lock from request to answer, so threads
// never interleave lines. The helper starts with the first create; a call
// past its time-out, a malformed answer or a helper that dies fails the call
// and ends the helper and the office it started; objects of that helper
// then fail with `disconnected`, and the next create starts afresh.
//
// Objects come as automationObject handles: `create` gives the service
// manager, whose members (and theirs) are called through the dispatch
// library (platform/com/comdispatch.h) like any automation object.
class unoClient : public QEnableSharedFromThis<unoClient>
{
public:
    explicit unoClient(const QStringList &helperCommand);
    ~unoClient();

    // The program's own client: the helper beside the executable.
    static QSharedPointer<unoClient> shared();
    // The command that runs the helper `script`: the system's Python, isolated
    // from the user's site folder and environment.
    static QStringList helperCommand(const QString &script);
    // The profile URL of the office of a program folder on the display the
    // program shows on: instances with another folder or display start
    // offices of their own, which an office never hands over to another.
    static QString profileFor(const QString &programFolder);
    // Whether "soffice" is on PATH.
    static bool officeInstalled();

    void setOffice(const unoOffice &office);
    unoOffice office() const;
    void setCallTimeout(int ms);
    int callTimeout() const;
    // The office start (the hello) may take longer than a call.
    void setStartTimeout(int ms);

    // The object of a ProgID; only "com.sun.star.ServiceManager" exists.
    qint32 create(const QString &progId, automationHandle *object);
    // Ends the helper: it ends its office, unless that shows the user's
    // documents, and what the office left running.
    void quit();

    bool running() const;
    // The helper's process id (0 while none runs) and its last hello.
    qint64 helperPid() const;
    unoHello hello() const;

    // The calls of the objects: `generation` names the helper that gave the
    // handle; a handle of an earlier one fails without a call.
    qint32 invoke(quint64 generation, qint64 handle, const QString &name, int kinds,
                  const QVector<automationValue> &argumentsLastFirst, automationValue *result);
    qint32 enumerate(quint64 generation, qint64 handle, QVector<automationValue> *items);
    void release(quint64 generation, qint64 handle);

private:
    qint32 startLocked();
    qint32 helloLocked();
    qint32 exchangeLocked(QJsonObject request, QJsonObject *answer, int timeoutMs);
    bool sendLocked(const QJsonObject &request);
    bool readLineLocked(QByteArray *line, int timeoutMs);
    void endLocked(bool gracefully);
    QJsonObject encodeValue(const automationValue &value, bool *ok) const;
    automationValue decodeValue(const QJsonObject &value, quint64 generation);

    mutable QMutex mutex;
    QStringList command;
    unoOffice officeOptions;
    unoHello lastHello;
    int callMs = 30000;
    int startMs = 120000;
    int socket = -1;
    qint64 pid = 0;
    quint64 generationNumber = 0;
    int nextId = 1;
    QByteArray pending;
};
