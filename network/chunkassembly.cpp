#include "network/chunkassembly.h"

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
    for (const QByteArray &chunk : qAsConst(pieces))
        joined.append(chunk);
    clear();
    return joined;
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
