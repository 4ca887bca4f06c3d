#pragma once

#include <QByteArray>
#include <QList>
#include <QVector>

// The chunks of the one message of several datagrams that is being put
// together. A message is known by its code, sub-code and number; chunks of
// any other message, or stating another count, are refused while one is
// incomplete, so that a message pushed in between never mixes into it.
class chunkAssembly
{
public:
    enum class outcome {
        stored,
        otherMessage,
        otherCount,
        // The chunks held would pass the limit; nothing is held any more.
        tooLarge,
    };

    explicit chunkAssembly(qint64 maxBytes) : maxBytes(maxBytes) {}

    bool isEmpty() const { return pieces.isEmpty(); }
    bool isComplete() const { return !pieces.isEmpty() && held == pieces.size(); }
    // Filled pieces.
    int heldCount() const { return held; }
    int count() const { return pieces.size(); }
    qint8 code() const { return msgCode; }
    qint8 subcode() const { return msgSubcode; }
    quint8 number() const { return msgNumber; }

    // Stores chunk `index` of `count`, starting a message when none is being
    // assembled; a repeated chunk replaces the earlier copy.
    outcome add(qint8 code, qint8 subcode, quint8 number, quint16 index, quint16 count, const QByteArray &chunk);
    // The indices of the empty pieces, ascending.
    QList<quint16> missing() const;
    // Whether slot `index` of the message being assembled is filled.
    bool holds(quint16 index) const { return index < filled.size() && filled[index]; }
    // The chunks joined in index order; the assembly is empty afterwards and
    // remembers the message by its chunks' hashes.
    QByteArray take();
    // A copy of a chunk of the message taken last, the same bytes at the
    // same index: a late duplicate, not the start of a new message.
    bool repeatsTaken(qint8 code, qint8 subcode, quint8 number, quint16 index, quint16 count,
                      const QByteArray &chunk) const;
    void forgetTaken() { taken = takenMessage(); }
    void clear();

private:
    const qint64 maxBytes;
    QVector<QByteArray> pieces;
    QVector<bool> filled;
    int held = 0;
    qint64 bytes = 0;
    qint8 msgCode = -1;
    qint8 msgSubcode = -1;
    quint8 msgNumber = 0;

    struct takenMessage
    {
        qint8 code = -1;
        qint8 subcode = -1;
        quint8 number = 0;
        QVector<uint> hashes;
    };
    takenMessage taken;
};
