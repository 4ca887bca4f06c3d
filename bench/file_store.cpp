// A 50 MB file uploaded to and downloaded from a file store on 127.0.0.1
// through the program's transfers, beside the same bytes sent raw both ways
// over the same kind of loopback socket. Prints time and peak memory growth.
#include "bench/benchhost.h"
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

constexpr int fileSize = 50 * 1024 * 1024;

// Peak resident memory in kB since the last reset.
qint64 peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

qint64 currentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The store, on its own thread: in framed mode it keeps uploads and answers
// downloads as the server does; in raw mode it takes fileSize bytes and sends
// them back.
class Store : public QObject
{
public:
    explicit Store(bool framed) : framed(framed) {}
    quint16 port = 0;

    void start()
    {
        server = new QTcpServer(this);
        connect(server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server->nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        });
        server->listen(QHostAddress::LocalHost, 0);
        port = server->serverPort();
    }

private:
    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = buffers[socket];
        buffer += socket->readAll();
        if (!framed) {
            if (buffer.size() >= fileSize) {
                socket->write(buffer);
                buffer.clear();
            }
            return;
        }
        qint64 size = 0;
        while (buffer.size() >= 12) {
            const quint32 length = qFromBigEndian<quint32>(buffer.constData() + 8);
            size = 12 + qint64(length);
            if (buffer.size() < size) {
                buffer.reserve(int(size));
                return;
            }
            QJsonObject request;
            QByteArray content;
            bool hasContent = false;
            fileStoreMessage::read(buffer.mid(12, int(length)), &request, &content, &hasContent);
            buffer.remove(0, int(size));
            QByteArray answer = "{}";
            if (request.value("code").toString() == QLatin1String("3")) {
                kept = content;
            } else {
                QJsonObject fields;
                fields.insert("objId", request.value("objId"));
                fields.insert("rid", request.value("rid"));
                fields.insert("fn", request.value("fn"));
                answer = fileStoreMessage::build(fields, kept);
            }
            socket->write(fileStoreFrame::build(answer));
        }
    }

    bool framed;
    QTcpServer *server = nullptr;
    QHash<QTcpSocket *, QByteArray> buffers;
    QByteArray kept;
};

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

void waitFor(const bool &done)
{
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

struct Figures
{
    double ms = -1;
    double upMs = -1; // until the store had the whole file
    qint64 peakGrowthKb = -1;
};

Figures ours(const QString &source, const QString &projectFolder, quint16 port)
{
    FolderHost host;
    host.folder = projectFolder;
    QPointer<QObject> requester;
    int kind = 0;
    BenchClient client(port);
    fileTransfers transfers(&host, requester, kind);
    transfers.client = [&client] { return &client; };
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
    figures.peakGrowthKb = peakKb() - before;
    QFile saved(projectFolder + QStringLiteral("/_files/1/1/") + QFileInfo(source).fileName());
    if (!card.ok || saved.size() != fileSize)
        figures.ms = -1;
    return figures;
}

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
    in.open(QIODevice::ReadOnly);
    socket.write(in.readAll());
    in.close();
    QByteArray back;
    double upMs = -1;
    while (back.size() < fileSize) {
        if (!socket.bytesAvailable() && !socket.waitForReadyRead(10000))
            return Figures();
        if (upMs < 0)
            upMs = timer.nsecsElapsed() / 1e6;
        back += socket.readAll();
    }
    QFile out(target);
    out.open(QIODevice::WriteOnly);
    out.write(back);
    out.close();
    Figures figures;
    figures.ms = timer.nsecsElapsed() / 1e6;
    figures.upMs = upMs;
    figures.peakGrowthKb = peakKb() - before;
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
    framed->moveToThread(&framedThread);
    plain->moveToThread(&rawThread);
    framedThread.start();
    rawThread.start();
    QMetaObject::invokeMethod(framed, [framed] { framed->start(); }, Qt::BlockingQueuedConnection);
    QMetaObject::invokeMethod(plain, [plain] { plain->start(); }, Qt::BlockingQueuedConnection);

    const QString project = dir.filePath(QStringLiteral("bench"));
    QDir().mkpath(project);
    const Figures mine = ours(source, project, framed->port);
    const Figures reference = raw(source, dir.filePath(QStringLiteral("raw.bin")), plain->port);

    std::printf("%-28s %10s %14s %7s\n", "case", "ours_ms", "reference_ms", "ratio");
    auto line = [](const char *name, double ours, double reference) {
        std::printf("%-28s %10.1f %14.1f %7.2f\n", name, ours, reference, reference > 0 ? ours / reference : 0.0);
    };
    line("50 MB up", mine.upMs, reference.upMs);
    line("50 MB down", mine.ms - mine.upMs, reference.ms - reference.upMs);
    line("50 MB up and down", mine.ms, reference.ms);
    std::printf("%-28s %10lld %14lld %7.2f\n", "peak memory growth (kB)", mine.peakGrowthKb, reference.peakGrowthKb,
                reference.peakGrowthKb > 0 ? double(mine.peakGrowthKb) / reference.peakGrowthKb : 0.0);

    framedThread.quit();
    rawThread.quit();
    framedThread.wait();
    rawThread.wait();
    return mine.ms < 0 || reference.ms < 0 ? 1 : 0;
}
