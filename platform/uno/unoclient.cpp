/*
 * Drives a helper process over a socket pair, one JSON object a line, and turns its answers into
 * typed values and object handles. A create call starts the helper when none runs, greets it with
 * a hello and asks for the object; invoke, enumerate and release then name that object by
 * generation and handle. The functions ending in Locked expect the mutex to be held and share the
 * socket, the process id and the bytes read ahead. Any broken exchange goes through endLocked,
 * which closes the socket and ends the helper's process group, so that later calls on its handles
 * fail at once.
 */
#include "platform/uno/unoclient.h"

#include "platform/programdisplay.h"
#include "platform/programfiles.h"
#include "platform/uno/unoobject.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// The helper is given this environment unchanged, display variables included.
extern char **environ;

namespace {
constexpr int quitWaitMs = 15000; // an office ending with the helper may take a while
// How long a helper may take to exit after it answered the quit, and again after it was killed.
constexpr int reapWaitMs = 2000;
// The longest single poll while waiting for an answer, so about the delay with which a dead helper
// is noticed.
constexpr int helperCheckMs = 100;

// Waits for a child to end, at most `ms`; true when it has.
bool reap(qint64 pid, int ms)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const pid_t done = waitpid(pid_t(pid), nullptr, WNOHANG);
        // ECHILD means the child was collected earlier, as readLineLocked may do, and counts as
        // ended.
        if (done == pid_t(pid) || (done < 0 && errno == ECHILD))
            return true;
        if (timer.elapsed() >= ms)
            return false;
        QThread::msleep(5);
    }
}
}

// Only stores the command; no process starts here.
unoClient::unoClient(const QStringList &helperCommand)
    : command(helperCommand)
{
    // An office started for a program without a screen could show nothing.
    officeOptions.headless = !programHasDisplay();
}

unoClient::~unoClient()
{
    // Objects hold a shared pointer to the client, so this runs after the last of them has gone.
    // It can block: up to 15 s for the quit answer, 2 s for the exit and 2 s more after a kill.
    quit();
}

QSharedPointer<unoClient> unoClient::shared()
{
    // The client must live in a QSharedPointer, because create and decodeValue call sharedFromThis
    // for the objects they make.
    static const QSharedPointer<unoClient> client =
        QSharedPointer<unoClient>::create(helperCommand(helperFilePath(QStringLiteral("vekouno.py"))));
    return client;
}

QStringList unoClient::helperCommand(const QString &script)
{
    return {QStringLiteral("/usr/bin/python3"), QStringLiteral("-I"), script};
}

// Turns the display name into a folder name under "office/". Each character other than an ASCII
// letter or digit becomes "_": "wayland-0" gives "wayland_0" and ":1" gives "_1". The Wayland
// display wins when both are set, and "none" stands for no display.
QString unoClient::profileFor(const QString &programFolder)
{
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    QString key;
    for (const QChar c : display)
        key += c.isLetterOrNumber() && c.unicode() < 128 ? c : QLatin1Char('_');
    if (key.isEmpty())
        key = QStringLiteral("none");
    // The profile is passed as a URL, so spaces and other special characters in the folder are
    // percent-encoded.
    return QUrl::fromLocalFile(QDir(programFolder).filePath(QStringLiteral("office/") + key)).toString(QUrl::FullyEncoded);
}

bool unoClient::officeInstalled()
{
    // Looks on PATH alone; a program named through setOffice plays no part.
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty();
}

// Replaces all options at once, the headless choice of the constructor included. They are read at
// the next hello, so an office already running keeps its own.
void unoClient::setOffice(const unoOffice &office)
{
    QMutexLocker locker(&mutex);
    officeOptions = office;
}

unoOffice unoClient::office() const
{
    QMutexLocker locker(&mutex);
    return officeOptions;
}

void unoClient::setCallTimeout(int ms)
{
    QMutexLocker locker(&mutex);
    callMs = ms;
}

int unoClient::callTimeout() const
{
    QMutexLocker locker(&mutex);
    return callMs;
}

void unoClient::setStartTimeout(int ms)
{
    QMutexLocker locker(&mutex);
    startMs = ms;
}

bool unoClient::running() const
{
    // Waits while another thread is in an exchange, as that holds the lock throughout. Once the
    // lock is free, an open socket also means that the hello succeeded, since a failed one closes
    // it.
    QMutexLocker locker(&mutex);
    return socket >= 0;
}

qint64 unoClient::helperPid() const
{
    QMutexLocker locker(&mutex);
    return pid;
}

unoHello unoClient::hello() const
{
    // Back to its defaults once the helper has ended.
    QMutexLocker locker(&mutex);
    return lastHello;
}

// Starts or replaces the helper as needed, then asks it for the object. `object` is written only
// on success.
qint32 unoClient::create(const QString &progId, automationHandle *object)
{
    if (!object)
        return automationResult::invalidArgument;
    QJsonObject answer;
    quint64 generation = 0;
    {
        QMutexLocker locker(&mutex);
        // An office this helper started without windows cannot show the
        // documents of a program with a display: it goes with its helper,
        // and the next one starts with windows.
        if (socket >= 0 && lastHello.started && lastHello.headless && programHasDisplay())
            endLocked(true);
        if (socket < 0) {
            // Includes the hello, so success here means that the helper is ready for requests.
            const qint32 started = startLocked();
            if (!automationResult::succeeded(started))
                return started;
        }
        const QJsonObject request{{QStringLiteral("op"), QStringLiteral("create")},
                                  {QStringLiteral("progid"), progId}};
        qint32 result = exchangeLocked(request, &answer, callMs);
        // Two cases give `disconnected`. When the exchange itself broke, endLocked has already set
        // the socket to -1; a socket still open means that the helper is alive and gave this code
        // as its answer.
        if (result == automationResult::disconnected && socket >= 0) {
            // The office went (its desktop was terminated): the helper starts
            // a new one.
            result = helloLocked();
            // Tried once more only; a second failure goes to the caller. The helper is the same
            // process, so the generation stays as it was.
            if (automationResult::succeeded(result))
                result = exchangeLocked(request, &answer, callMs);
        }
        if (!automationResult::succeeded(result))
            return result;
        // Copied while the lock is held: another thread may end this helper and start the next one
        // before the object is made below.
        generation = generationNumber;
    }
    const qint64 handle = answer.value(QStringLiteral("handle")).toVariant().toLongLong();
    // Valid handles are above zero; a missing or unreadable one converts to 0 and ends here.
    if (handle <= 0)
        return automationResult::failed;
    *object = automationHandle(new unoObject(sharedFromThis(), generation, handle));
    return automationResult::ok;
}

void unoClient::quit()
{
    QMutexLocker locker(&mutex);
    endLocked(true);
}

// Calls one member of an object in the helper. Arguments are encoded under the lock, because
// encodeValue compares their generation with the current one; `result` may be null and is left
// alone when the call fails.
qint32 unoClient::invoke(quint64 generation, qint64 handle, const QString &name, int kinds,
                         const QVector<automationValue> &argumentsLastFirst, automationValue *result)
{
    QJsonObject answer;
    {
        QMutexLocker locker(&mutex);
        // Handle numbers mean something only to the helper that gave them. After a restart the
        // same number could name another object, so the generation is compared before anything is
        // sent.
        if (socket < 0 || generation != generationNumber)
            return automationResult::disconnected;
        QJsonArray arguments;
        // Callers pass the arguments last first, the helper gets them first to last: [c, b, a]
        // goes out as [a, b, c].
        for (int i = argumentsLastFirst.size() - 1; i >= 0; --i) {
            bool ok = true;
            arguments.append(encodeValue(argumentsLastFirst.at(i), &ok));
            // Nothing has been sent yet, so an argument that cannot travel fails this call and
            // leaves the helper running.
            if (!ok)
                return automationResult::invalidArgument;
        }
        // One word is sent for a set of flags: putref goes before put, put before get, and
        // "method" is left for calls without any of them. A call with both invokeMethod and
        // invokeGet therefore goes out as "get".
        QString kind = QStringLiteral("get");
        if (kinds & automationObject::invokePutRef)
            kind = QStringLiteral("putref");
        else if (kinds & automationObject::invokePut)
            kind = QStringLiteral("put");
        else if (!(kinds & automationObject::invokeGet))
            kind = QStringLiteral("method");
        QJsonObject request{{QStringLiteral("op"), QStringLiteral("invoke")}, {QStringLiteral("handle"), handle},
                            {QStringLiteral("name"), name}, {QStringLiteral("kind"), kind}};
        if (!arguments.isEmpty())
            request.insert(QStringLiteral("args"), arguments);
        const qint32 called = exchangeLocked(request, &answer, callMs);
        if (!automationResult::succeeded(called))
            return called;
    }
    // Made outside the lock: a value it replaces may release an object.
    if (result)
        *result = decodeValue(answer.value(QStringLiteral("result")).toObject(), generation);
    return automationResult::ok;
}

qint32 unoClient::enumerate(quint64 generation, qint64 handle, QVector<automationValue> *items)
{
    QJsonObject answer;
    {
        QMutexLocker locker(&mutex);
        if (socket < 0 || generation != generationNumber)
            return automationResult::disconnected;
        const QJsonObject request{{QStringLiteral("op"), QStringLiteral("enumerate")},
                                  {QStringLiteral("handle"), handle}};
        const qint32 called = exchangeLocked(request, &answer, callMs);
        if (!automationResult::succeeded(called))
            return called;
    }
    // Also outside the lock: dropping the old items may destroy objects, whose destructors call
    // release, and that takes the same mutex. On failure the old items stay.
    items->clear();
    for (const QJsonValue &item : answer.value(QStringLiteral("items")).toArray())
        items->append(decodeValue(item.toObject(), generation));
    return automationResult::ok;
}

// Called by the destructor of each object. A handle of an ended helper needs no message, as it
// went with that process.
void unoClient::release(quint64 generation, qint64 handle)
{
    QMutexLocker locker(&mutex);
    if (socket < 0 || generation != generationNumber)
        return;
    // One way: the helper answers no release.
    QJsonObject request{{QStringLiteral("op"), QStringLiteral("release")}, {QStringLiteral("handle"), handle},
                        {QStringLiteral("id"), nextId++}};
    if (!sendLocked(request))
        endLocked(false);
}

// Starts the helper with one end of a socket pair as its standard input and output, then says
// hello. Expects that no helper is running, since socket and pid are overwritten.
qint32 unoClient::startLocked()
{
    if (command.isEmpty())
        return automationResult::classNotRegistered;
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        return automationResult::failed;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 stay open in the helper, while the original descriptors close at
    // exec through SOCK_CLOEXEC.
    posix_spawn_file_actions_adddup2(&actions, pair[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pair[1], STDOUT_FILENO);
    QVector<QByteArray> texts;
    for (const QString &part : command)
        texts << part.toLocal8Bit();
    // argv points into the buffers of `texts`, which must stay alive and unchanged until
    // posix_spawn returns.
    QVector<char *> argv;
    for (QByteArray &text : texts)
        argv << text.data();
    // posix_spawn finds the end of the arguments by this null pointer.
    argv << nullptr;
    // The helper leads a process group of its own, which the office it
    // starts joins: ending the group ends both, and never an office the user
    // started.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child's own process id the number of the group, which is why endLocked can
    // signal -pid.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t child = 0;
    // Takes the program by its path without a search on PATH, so the first part of the command has
    // to be a full path.
    const int spawned = posix_spawn(&child, argv.at(0), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The helper must be the one to hold this end: with a copy open here, recv would not report
    // the end of the stream when the helper exits.
    close(pair[1]);
    if (spawned != 0) {
        close(pair[0]);
        return automationResult::classNotRegistered;
    }
    socket = pair[0];
    pid = child;
    // The first helper is generation 1. Handles given by earlier helpers stop matching from here
    // on.
    ++generationNumber;
    nextId = 1;
    // Bytes left over from an earlier helper would be taken for the start of this one's first
    // answer.
    pending.clear();
    return helloLocked();
}

// Has the helper get its office ready and keeps what it tells about it. Used after a start, and by
// create when a living helper has lost its office.
qint32 unoClient::helloLocked()
{
    QString soffice = officeOptions.soffice;
    if (soffice.isEmpty())
        soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // The headless option counts only while the program has no display; with one, the office is
    // asked for with windows.
    const QJsonObject request{{QStringLiteral("op"), QStringLiteral("hello")},
                              {QStringLiteral("soffice"), soffice},
                              {QStringLiteral("profile"), officeOptions.profileUrl},
                              {QStringLiteral("headless"), officeOptions.headless && !programHasDisplay()}};
    QJsonObject answer;
    // Takes the longer of the two limits: with the defaults 120000 ms, and with a call time-out of
    // 200000 ms that one.
    const qint32 result = exchangeLocked(request, &answer, qMax(startMs, callMs));
    if (!automationResult::succeeded(result)) {
        // A helper without a usable office is not kept, even when it answered properly; the next
        // create starts another.
        endLocked(false);
        return result;
    }
    lastHello.python = answer.value(QStringLiteral("python")).toString();
    lastHello.office = answer.value(QStringLiteral("office")).toString();
    lastHello.pipe = answer.value(QStringLiteral("pipe")).toString();
    lastHello.pid = answer.value(QStringLiteral("pid")).toVariant().toLongLong();
    lastHello.started = answer.value(QStringLiteral("started")).toBool();
    lastHello.headless = answer.value(QStringLiteral("headless")).toBool();
    return automationResult::ok;
}

// Sends one request under a fresh id and waits for its answer. Failures of the transport or the
// format end the helper; a failure code inside a well-formed answer is passed on and leaves it
// running.
qint32 unoClient::exchangeLocked(QJsonObject request, QJsonObject *answer, int timeoutMs)
{
    if (socket < 0)
        return automationResult::disconnected;
    const int id = nextId++;
    request.insert(QStringLiteral("id"), id);
    if (!sendLocked(request)) {
        endLocked(false);
        return automationResult::disconnected;
    }
    QElapsedTimer timer;
    timer.start();
    QByteArray line;
    if (!readLineLocked(&line, timeoutMs)) {
        // Taken before endLocked, whose own waiting would add to the time. It tells a helper that
        // was too slow from one that closed its end or died early.
        const bool late = timer.elapsed() >= timeoutMs;
        endLocked(false);
        return late ? automationResult::timedOut : automationResult::disconnected;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    // Gives an empty object when the line is no JSON object, so the lookups below need no check of
    // their own.
    const QJsonObject object = document.object();
    const QJsonValue hr = object.value(QStringLiteral("hr"));
    if (error.error != QJsonParseError::NoError || !document.isObject() || !hr.isDouble()
        || object.value(QStringLiteral("id")).toInt(-1) != id) {
        // A helper that says what it should not cannot be trusted further.
        endLocked(false);
        return automationResult::failed;
    }
    *answer = object;
    return qint32(hr.toDouble());
}

bool unoClient::sendLocked(const QJsonObject &request)
{
    // JSON text escapes line breaks inside strings, so the only newline sent is the one that ends
    // the request.
    const QByteArray data = QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n';
    qint64 sent = 0;
    while (sent < data.size()) {
        // A stream socket may take only part of the data, hence the loop. MSG_NOSIGNAL turns a
        // closed peer into an error here, where SIGPIPE would by default end the whole program.
        const ssize_t n = ::send(socket, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

// Gives the next line without its newline. The limit covers the whole wait, not each read, and a
// line already in `pending` is returned even when no time is left.
bool unoClient::readLineLocked(QByteArray *line, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const int end = pending.indexOf('\n');
        if (end >= 0) {
            *line = pending.left(end);
            // What follows the newline belongs to the next line: "a\nb" gives "a" and keeps "b".
            pending.remove(0, end + 1);
            return true;
        }
        const int left = timeoutMs - int(timer.elapsed());
        if (left <= 0)
            return false;
        // In slices, so that a helper that died is seen even when a process
        // it left behind still holds its end of the socket.
        pollfd watched{socket, POLLIN, 0};
        // With 30 ms left this waits 30 ms, with 5000 left 100 ms.
        const int ready = poll(&watched, 1, qMin(left, helperCheckMs));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return false;
        if (ready == 0) {
            // This also collects the child; the reap in endLocked then meets ECHILD and returns at
            // once.
            if (pid > 0 && waitpid(pid_t(pid), nullptr, WNOHANG) == pid_t(pid))
                return false;
            continue;
        }
        char buffer[65536];
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        pending.append(buffer, int(n));
    }
}

// Leaves the client as if no helper had run, apart from the generation and the options.
// `gracefully` asks the helper to quit first; it is false after a broken exchange, where an answer
// can no longer be expected.
void unoClient::endLocked(bool gracefully)
{
    if (socket < 0 && pid == 0)
        return;
    bool answered = false;
    if (gracefully && socket >= 0) {
        const QJsonObject request{{QStringLiteral("op"), QStringLiteral("quit")}, {QStringLiteral("id"), nextId++}};
        QByteArray line;
        answered = sendLocked(request) && readLineLocked(&line, quitWaitMs);
    }
    // Closed before the wait below, so that a helper still reading meets the end of its input.
    if (socket >= 0)
        close(socket);
    socket = -1;
    pending.clear();
    const bool ended = answered && reap(pid, reapWaitMs);
    if (!ended) {
        // The helper is not to be trusted: it goes, and so does the office it
        // started, in its process group.
        if (pid > 0) {
            // The minus sign addresses the whole group. The check above matters: a pid of 0 would
            // signal this program's own group.
            kill(-pid_t(pid), SIGKILL);
            reap(pid, reapWaitMs);
        }
    }
    pid = 0;
    lastHello = unoHello();
}

// Turns a value into an object with one key that names its type. `ok` is only ever set to false,
// so one bad item deep in an array fails the whole argument; the caller sets it to true
// beforehand.
QJsonObject unoClient::encodeValue(const automationValue &value, bool *ok) const
{
    const int type = value.vt & ~automationValue::Array;
    if (value.vt & automationValue::Array) {
        QJsonArray items;
        for (const QVariant &item : value.value.toList())
            items.append(encodeValue(automationValue::of(item), ok));
        return {{QStringLiteral("array"), items}};
    }
    switch (type) {
    // An empty value travels as an object without keys, which decodeValue leaves as a default
    // value.
    case automationValue::Empty: return {};
    case automationValue::Null: return {{QStringLiteral("null"), true}};
    case automationValue::Bool: return {{QStringLiteral("bool"), value.value.toBool()}};
    // The narrower integers share one key, so a Byte sent out would come back as Int32.
    case automationValue::Int16: case automationValue::Int32: case automationValue::Byte:
        return {{QStringLiteral("i4"), value.value.toInt()}};
    // Widened to 64 bits to keep large values positive: 4294967295 would be -1 as an int.
    case automationValue::UInt32: return {{QStringLiteral("ui4"), qint64(value.value.toUInt())}};
    case automationValue::Double: case automationValue::Currency:
        return {{QStringLiteral("r8"), value.value.toDouble()}};
    case automationValue::Date: return {{QStringLiteral("date"), value.value.toDouble()}};
    case automationValue::Text: return {{QStringLiteral("bstr"), value.value.toString()}};
    case automationValue::Error: return {{QStringLiteral("missing"), true}};
    case automationValue::Object: case automationValue::Unknown: {
        // Handle 0 stands for no object, in both directions.
        if (!value.object)
            return {{QStringLiteral("handle"), 0}};
        // Gives null for automation objects of another class, which are refused below.
        const auto *object = dynamic_cast<const unoObject *>(value.object.data());
        // Only this helper's own objects can travel to it.
        if (!object || object->client() != this || object->generation() != generationNumber) {
            *ok = false;
            return {};
        }
        return {{QStringLiteral("handle"), object->handle()}};
    }
    case automationValue::Variant:
        return encodeValue(automationValue::of(value.value), ok);
    default:
        *ok = false;
        return {};
    }
}

// The reverse of encodeValue, run without the lock. The generation comes from the caller because
// the current one may have moved on by now; an object stamped with the old one then fails with
// `disconnected` and reaches no wrong handle.
automationValue unoClient::decodeValue(const QJsonObject &value, quint64 generation)
{
    automationValue typed;
    if (value.contains(QStringLiteral("handle"))) {
        const qint64 handle = value.value(QStringLiteral("handle")).toVariant().toLongLong();
        typed.vt = automationValue::Object;
        if (handle > 0)
            typed.object = automationHandle(new unoObject(sharedFromThis(), generation, handle));
    } else if (value.contains(QStringLiteral("bstr"))) {
        typed.vt = automationValue::Text;
        typed.value = value.value(QStringLiteral("bstr")).toString();
    } else if (value.contains(QStringLiteral("i4"))) {
        typed.vt = automationValue::Int32;
        typed.value = value.value(QStringLiteral("i4")).toInt();
    } else if (value.contains(QStringLiteral("ui4"))) {
        typed.vt = automationValue::UInt32;
        // Read as a double, since toInt gives 0 for numbers beyond the range of int.
        typed.value = uint(value.value(QStringLiteral("ui4")).toDouble());
    } else if (value.contains(QStringLiteral("r8"))) {
        typed.vt = automationValue::Double;
        typed.value = value.value(QStringLiteral("r8")).toDouble();
    } else if (value.contains(QStringLiteral("date"))) {
        typed.vt = automationValue::Date;
        typed.value = value.value(QStringLiteral("date")).toDouble();
    } else if (value.contains(QStringLiteral("bool"))) {
        typed.vt = automationValue::Bool;
        typed.value = value.value(QStringLiteral("bool")).toBool();
    } else if (value.contains(QStringLiteral("null"))) {
        typed.vt = automationValue::Null;
    } else if (value.contains(QStringLiteral("array"))) {
        // Arrays come back as arrays of variants, whatever the type of their items.
        typed.vt = automationValue::Array | automationValue::Variant;
        QVariantList items;
        for (const QJsonValue &item : value.value(QStringLiteral("array")).toArray()) {
            const automationValue element = decodeValue(item.toObject(), generation);
            // The list holds plain QVariants, so an object goes in as its handle and other items
            // lose their type tag.
            items << (element.vt == automationValue::Object ? QVariant::fromValue(element.object) : element.value);
        }
        typed.value = items;
    }
    return typed;
}
