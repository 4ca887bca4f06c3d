// A 50 MB file uploaded to and downloaded from a file store on 127.0.0.1
// through the program's transfers, beside the same bytes sent raw both ways
// over the same kind of loopback socket. Both sides read into buffers sized
// for what comes and write in pieces of the same size as the socket takes
// them. Prints the medians of several turns, the two taking turns so that
// both see the same machine load: time and peak memory growth.
#include "bench/benchhost.h"
#include "bench/memoryuse.h"
#include "bench/shelltimer.h"
#include "network/filestoreframe.h"
#include "network/filestoremessage.h"
#include "network/filetransfers.h"
#include "network/netclient.h"
#include "widgets/requesterwindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <cstdio>

namespace {

// 52,428,800 bytes. The raw side has no length header, so the store and raw() both count on
// exactly this size, and main() must write a source file that matches.
constexpr int fileSize = 50 * 1024 * 1024;
constexpr int turns = 5;
// As the program's transfers write.
constexpr qint64 piece = 1 << 20;

using memoryUse::currentKb;
using memoryUse::peakKb;
using memoryUse::resetPeak;

// Writes `bytes` on the socket a piece at a time, the next when the socket
// has handed the last one on: its own buffer never holds a copy of them all.
class PacedWriter : public QObject
{
public:
    // The socket is the parent, so an unfinished writer goes away with its connection. The first
    // piece has to be sent here, since bytesWritten only comes after something was written.
    PacedWriter(QTcpSocket *socket, QByteArray bytes) : QObject(socket), socket(socket), bytes(std::move(bytes))
    {
        connect(socket, &QTcpSocket::bytesWritten, this, [this] { next(); });
        next();
    }

private:
    void next()
    {
        // One piece may be reported in several bytesWritten signals; only the one that finds the
        // socket's buffer empty moves on.
        if (socket->bytesToWrite() > 0)
            return;
        // Reached on the signal after the last piece has left, or at once for empty bytes.
        // Deletion is deferred because this runs inside the object's own slot or constructor.
        if (at >= bytes.size()) {
            deleteLater();
            return;
        }
        const qint64 size = qMin<qint64>(piece, bytes.size() - at);
        socket->write(bytes.constData() + at, size);
        at += size;
    }

    QTcpSocket *socket;
    QByteArray bytes;
    qint64 at = 0;
};

// The store, on its own thread: in framed mode it keeps uploads and answers
// downloads as the server does; in raw mode it takes fileSize bytes and sends
// them back.
class Store : public QObject
{
public:
    explicit Store(bool framed) : framed(framed) {}
    quint16 port = 0;

    // Has to run on the store's own thread, so that the server and the sockets it hands out belong
    // there. The port is 0 until this has run.
    void start()
    {
        server = new QTcpServer(this);
        connect(server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting connections, so the queue is
            // emptied each time.
            while (QTcpSocket *socket = server->nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { framed ? readFrame(socket) : readRaw(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                // Drops the state of a connection that ended halfway through a payload. By now the
                // pointer serves only as a key and must not be dereferenced.
                connect(socket, &QObject::destroyed, this, [this, socket] { incoming.remove(socket); });
            }
        });
        server->listen(QHostAddress::LocalHost, 0);
        port = server->serverPort();
    }

private:
    // What one connection has received so far, kept between readyRead signals. A frameSize of 0
    // means that the next frame's header has not been taken yet.
    struct Incoming
    {
        qint64 frameSize = 0;
        QByteArray payload;
        qint64 received = 0;
    };

    void readRaw(QTcpSocket *socket)
    {
        Incoming &in = incoming[socket];
        // The full buffer is allocated once, on the first bytes, and left uninitialised because
        // the socket's data overwrites all of it before it is used.
        if (in.payload.isEmpty())
            in.payload = QByteArray(fileSize, Qt::Uninitialized);
        if (fileStoreFrame::readPayload(socket, in.payload, &in.received)) {
            new PacedWriter(socket, std::move(in.payload));
            // Forgets the finished transfer, so further bytes on this socket would start a new
            // buffer and count from zero.
            incoming.remove(socket);
        }
    }

    void readFrame(QTcpSocket *socket)
    {
        Incoming &in = incoming[socket];
        // One signal may bring the end of one frame and the start of the next, so the loop goes on
        // until the header or the payload is incomplete. A partial payload stays in the entry for
        // the next signal.
        for (;;) {
            if (in.frameSize == 0) {
                if (fileStoreFrame::peek(socket, &in.frameSize) != fileStoreFrame::Header::Ready) {
                    // Zero again, so that the next signal looks for the header afresh instead of
                    // taking the payload as begun.
                    in.frameSize = 0;
                    return;
                }
                in.payload = fileStoreFrame::beginPayload(socket, in.frameSize);
                in.received = 0;
            }
            if (!fileStoreFrame::readPayload(socket, in.payload, &in.received))
                return;
            in.frameSize = 0;
            answer(socket, std::move(in.payload));
        }
    }

    // Code "3" is an upload: its content is kept and an empty JSON object sent back. Any other
    // code is answered as a download, with the content kept last and the request's objId, rid and
    // fn echoed. A single content is held, so each download returns the latest upload.
    void answer(QTcpSocket *socket, QByteArray payload)
    {
        QJsonObject request;
        QByteArray content;
        bool hasContent = false;
        fileStoreMessage::readInPlace(payload, &request, &content, &hasContent);
        QByteArray answer = fileStoreFrame::build("{}");
        if (request.value("code").toString() == QLatin1String("3")) {
            kept = std::move(content);
        } else {
            QJsonObject fields;
            fields.insert("objId", request.value("objId"));
            fields.insert("rid", request.value("rid"));
            fields.insert("fn", request.value("fn"));
            // The header's size is passed so that fillHeader() can complete the frame in the same
            // buffer rather than in a second copy of 50 MB.
            answer = fileStoreMessage::build(fields, kept, fileStoreFrame::headerSize);
            fileStoreFrame::fillHeader(answer);
        }
        new PacedWriter(socket, std::move(answer));
    }

    bool framed;
    QTcpServer *server = nullptr;
    QHash<QTcpSocket *, Incoming> incoming;
    QByteArray kept;
};

// A client reduced to what the transfers need here, the address and port of the file store. The
// rest of the interface does nothing.
class BenchClient : public netClient
{
public:
    explicit BenchClient(quint16 port) : netClient(QStringLiteral("bench"))
    {
        storeLanAddress(QStringLiteral("127.0.0.1"));
        storeFilePort(port);
    }
    void init() override {}
    void setConnectionParams(const QString &, const QString &, const QString &) override {}
    void lookForHost() override {}
    void request(Enums::RCode, const QByteArray &, bool) override {}
    void setCredentials(const QString &, const QString &) override {}
    void connectAfterRelogin() override {}
    void clearConnectionParams() override {}
    void disconnectFromServer() override {}
    void preparingToDie() override {}
};

// Stands in for the window that asked for a transfer and turns its callbacks into flags for
// waitFor(). The download callback sets ok whatever its arguments are; ours() judges the download
// by comparing the saved file with the source.
class Asker : public QObject, public RequesterWindow
{
public:
    explicit Asker(const QString &name) { setObjectName(name); }
    void HandleAnswer(int, const QByteArray &) override {}
    void UploadFileReady(const QStringList &uploaded, const QStringList &) override { ok = uploaded.size() == 1; done = true; }
    void DownloadFilesReady(bool, bool) override { ok = true; done = true; }
    bool done = false;
    bool ok = false;
};

class FolderHost : public BenchHost
{
public:
    QString folder;
    QString projectDir(const QString &, bool) override { return folder; }
    QString currentProject() override { return QStringLiteral("bench"); }
    bool isLocal() override { return false; }
};

// Both files readable and holding the same bytes.
bool sameFile(const QString &one, const QString &other)
{
    QFile a(one);
    QFile b(other);
    return a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && a.readAll() == b.readAll();
}

// Sleeps in the event loop until the asker is told: the form of
// processEvents with a time drops the wait and would spin.
void waitFor(const bool &done)
{
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// A negative ms marks a failed turn, which is why the early returns hand back a default Figures.
struct Figures
{
    double ms = -1;
    double upMs = -1; // until the store had the whole file
    qint64 peakGrowthKb = -1;
};

// Uploads and then downloads the same file under one running timer, so ms covers both ways and
// upMs ends at the upload callback. The down time is the difference between the two.
Figures ours(const QString &source, const QString &projectFolder, quint16 port)
{
    FolderHost host;
    host.folder = projectFolder;
    QPointer<QObject> requester;
    int kind = 0;
    BenchClient client(port);
    fileTransfers transfers(&host, requester, kind);
    transfers.client = [&client] { return &client; };
    const QString saved = projectFolder + QStringLiteral("/_files/1/1/") + QFileInfo(source).fileName();
    // Removes the copy from the turn before, which would otherwise let the comparison at the end
    // succeed without a new download.
    QFile::remove(saved);
    const qint64 before = currentKb();
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    Asker card(QStringLiteral("formModal_1"));
    transfers.UploadFiles(&card, 1, 1, {source});
    waitFor(card.done);
    const double upMs = timer.nsecsElapsed() / 1e6;
    Asker pane(QStringLiteral("formSdi_1"));
    transfers.downloadFile(&pane, {QStringLiteral("1|||1|||") + QFileInfo(source).fileName()}, false, false);
    waitFor(pane.done);
    Figures figures;
    figures.ms = timer.nsecsElapsed() / 1e6;
    figures.upMs = upMs;
    // Time and peak are read before sameFile(), which loads both files whole and would add about
    // 100 MB to the peak.
    figures.peakGrowthKb = peakKb() - before;
    if (!card.ok || !sameFile(saved, source))
        figures.ms = -1;
    return figures;
}

// The same round trip with blocking socket calls on the calling thread. This works because the
// store answers from its own thread. A wait that times out ends the turn with default figures.
Figures raw(const QString &source, const QString &target, quint16 port)
{
    const qint64 before = currentKb();
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(5000))
        return Figures();
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Figures();
    QByteArray bytes(fileSize, Qt::Uninitialized);
    if (in.read(bytes.data(), fileSize) != fileSize)
        return Figures();
    in.close();
    for (qint64 at = 0; at < fileSize; at += piece) {
        socket.write(bytes.constData() + at, qMin<qint64>(piece, fileSize - at));
        // Waits for each piece to leave before queuing the next, as PacedWriter does, so the
        // socket never buffers the whole file.
        while (socket.bytesToWrite() > 0) {
            if (!socket.waitForBytesWritten(10000))
                return Figures();
        }
    }
    // Frees the sent bytes before the receiving buffer is allocated, so that this side doesn't
    // hold 50 MB twice and raise the peak.
    bytes = QByteArray();
    QByteArray back(fileSize, Qt::Uninitialized);
    qint64 received = 0;
    double upMs = -1;
    while (!fileStoreFrame::readPayload(&socket, back, &received)) {
        if (!socket.waitForReadyRead(10000))
            return Figures();
        // The raw store sends nothing until it has every byte, so the first data coming back marks
        // the end of the upload.
        if (upMs < 0)
            upMs = timer.nsecsElapsed() / 1e6;
    }
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(back) != fileSize)
        return Figures();
    out.close();
    Figures figures;
    figures.ms = timer.nsecsElapsed() / 1e6;
    figures.upMs = upMs;
    figures.peakGrowthKb = peakKb() - before;
    if (!sameFile(target, source))
        figures.ms = -1;
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("big.bin"));
    {
        QFile file(source);
        file.open(QIODevice::WriteOnly);
        QByteArray block(1024 * 1024, '\0');
        // 50 blocks of 1 MB have to add up to fileSize.
        for (int i = 0; i < 50; ++i) {
            for (int j = 0; j < block.size(); ++j)
                block[j] = char((i * 131 + j * 7) & 0xff);
            file.write(block);
        }
    }
    QThread framedThread, rawThread;
    // The stores live until the process ends.
    auto *framed = new Store(true);
    auto *plain = new Store(false);
    // Moved before they start, and created without a parent, because Qt doesn't move an object
    // that has one.
    framed->moveToThread(&framedThread);
    plain->moveToThread(&rawThread);
    framedThread.start();
    rawThread.start();
    // Blocks until start() has returned on the store's thread, so the port is set before the turns
    // read it. The thread must already be running, or the call would never return.
    QMetaObject::invokeMethod(framed, [framed] { framed->start(); }, Qt::BlockingQueuedConnection);
    QMetaObject::invokeMethod(plain, [plain] { plain->start(); }, Qt::BlockingQueuedConnection);

    const QString project = dir.filePath(QStringLiteral("bench"));
    QDir().mkpath(project);
    QList<double> ourUp, ourDown, ourAll, rawUp, rawDown, rawAll, ourPeak, rawPeak;
    bool failed = false;
    for (int turn = 0; turn < turns; ++turn) {
        const Figures mine = ours(source, project, framed->port);
        const Figures reference = raw(source, dir.filePath(QStringLiteral("raw.bin")), plain->port);
        // One failed turn makes the exit code 1, though the medians are still printed with its
        // figures among them.
        failed = failed || mine.ms < 0 || reference.ms < 0;
        ourUp << mine.upMs;
        ourDown << mine.ms - mine.upMs;
        ourAll << mine.ms;
        ourPeak << double(mine.peakGrowthKb);
        rawUp << reference.upMs;
        rawDown << reference.ms - reference.upMs;
        rawAll << reference.ms;
        rawPeak << double(reference.peakGrowthKb);
    }

    std::printf("medians of %d turns\n", turns);
    std::printf("%-28s %10s %14s %7s\n", "case", "ours_ms", "reference_ms", "ratio");
    auto line = [](const char *name, const char *format, const QList<double> &ours, const QList<double> &reference) {
        const double mine = shellTimer::median(ours);
        const double theirs = shellTimer::median(reference);
        // Each format must take a name and three doubles, in that order. The ratio is printed as 0
        // when the reference isn't positive.
        std::printf(format, name, mine, theirs, theirs > 0 ? mine / theirs : 0.0);
    };
    const char *timeFormat = "%-28s %10.1f %14.1f %7.2f\n";
    line("50 MB up", timeFormat, ourUp, rawUp);
    line("50 MB down", timeFormat, ourDown, rawDown);
    line("50 MB up and down", timeFormat, ourAll, rawAll);
    line("peak memory growth (kB)", "%-28s %10.0f %14.0f %7.2f\n", ourPeak, rawPeak);

    // Both event loops have to end before the QThread objects go out of scope, since destroying a
    // running QThread aborts the program.
    framedThread.quit();
    rawThread.quit();
    framedThread.wait();
    rawThread.wait();
    if (failed)
        std::fprintf(stderr, "a turn failed\n");
    return failed ? 1 : 0;
}
