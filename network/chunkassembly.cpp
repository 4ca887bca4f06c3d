#include "network/chunkassembly.h"

#include <QHash>

chunkAssembly::outcome chunkAssembly::add(qint8 code, qint8 subcode, quint8 number, quint16 index, quint16 count,
                                          const QByteArray &chunk)
{
    if (index >= count)
        return outcome::otherCount;
    if (pieces.isEmpty()) {
        pieces.resize(count);
        filled.fill(false, count);
        msgCode = code;
        msgSubcode = subcode;
        msgNumber = number;
    } else if (code != msgCode || subcode != msgSubcode || number != msgNumber) {
        return outcome::otherMessage;
    } else if (count != pieces.size()) {
        return outcome::otherCount;
    }
    const qint64 replaced = filled[index] ? pieces[index].size() : 0;
    if (bytes - replaced + chunk.size() > maxBytes) {
        clear();
        return outcome::tooLarge;
    }
    bytes += chunk.size() - replaced;
    pieces[index] = chunk;
    if (!filled[index]) {
        filled[index] = true;
        ++held;
    }
    return outcome::stored;
}

QList<quint16> chunkAssembly::missing() const
{
    QList<quint16> indices;
    for (int i = 0; i < filled.size(); ++i) {
        if (!filled[i])
            indices << quint16(i);
    }
    return indices;
}

QByteArray chunkAssembly::take()
{
    QByteArray joined;
    joined.reserve(int(bytes));
    takenMessage done;
    done.code = msgCode;
    done.subcode = msgSubcode;
    done.number = msgNumber;
    done.hashes.reserve(pieces.size());
    for (const QByteArray &chunk : qAsConst(pieces)) {
        joined.append(chunk);
        done.hashes << qHash(chunk);
    }
    clear();
    taken = done;
    return joined;
}

bool chunkAssembly::repeatsTaken(qint8 code, qint8 subcode, quint8 number, quint16 index, quint16 count,
                                 const QByteArray &chunk) const
{
    return code == taken.code && subcode == taken.subcode && number == taken.number && count == taken.hashes.size()
           && index < count && taken.hashes[index] == qHash(chunk);
}

void chunkAssembly::clear()
{
    pieces.clear();
    filled.clear();
    held = 0;
    bytes = 0;
    msgCode = -1;
    msgSubcode = -1;
    msgNumber = 0;
}
