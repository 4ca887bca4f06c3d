// Everything that reads bytes from the manager's side of the network: the
// first byte picks the reader, the rest is its input.
//   0  a TCP frame: its length, then the packet read as the client reads it
//   1  a datagram: the datagram parser, then the client's own reading of it
//   2  an enciphered text: the scrambler's deciphering, raw and as Base64
#include "core/settings.h"
#include "formula/stringscrambler.h"
#include "fuzz/fuzzsupport.h"
#include "network/networker.h"
#include "network/packettcp.h"
#include "network/packetudp.h"

#include <QDataStream>

static netWorker *client = nullptr;
static StringScrambler *scrambler = nullptr;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzInit(argc, argv);
    client = new netWorker(QStringLiteral("Fuzz"), Settings());
    scrambler = new StringScrambler(0x0102030405060708ULL);
    return 0;
}

static void readFrame(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(15);
    quint32 length = 0;
    in >> length;
    if (in.status() != QDataStream::Ok)
        return;
    packetTcp packet;
    in >> packet;
}

static void readDatagram(const QByteArray &bytes)
{
    packetUdp header;
    udpChunk chunk;
    if (packetUdp::parseDatagram(bytes, header, chunk))
        header.unpack(chunk.data);
    client->readDatagram(bytes, QStringLiteral("127.0.0.1"));
}

static void decipher(const QByteArray &bytes)
{
    scrambler->decryptToBytes(bytes);
    scrambler->decryptToString(QString::fromLatin1(bytes));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes = fuzzBytes(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        readFrame(bytes);
        break;
    case 1:
        readDatagram(bytes);
        break;
    default:
        decipher(bytes);
        break;
    }
    return 0;
}
