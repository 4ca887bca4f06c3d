#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCipher>
#include <QString>

// A DTLS 1.2 record as anyone on the road can write one: a header with the
// given fields and `body` after it, its length stated as `length` (the
// body's own unless told).
QByteArray forgedRecord(quint8 type, quint16 epoch, quint64 sequence, const QByteArray &body, int length = -1,
                        quint16 version = 0xfefd);

// A fatal alert of that description in the clear (epoch 0), as a TLS library
// refusing a hello sends it.
QByteArray clearAlert(quint8 description, quint64 sequence);

// Datagrams of junk, the same for the same seed: random bytes, and records
// with a header of DTLS 1.2 at the epochs around a session's, of every type
// and of lengths below and above a suite's.
QList<QByteArray> junkDatagrams(int count, quint32 seed);

// A record no one but the session's peer could have made, the link's
// warning for it, and how many messages of the peer come before it (the
// peer's records are numbered from 0: past 64 of them, the first few are
// behind the replay window). None of them ends a session of an AEAD suite.
struct strangerRecord
{
    const char *name;
    QByteArray bytes;
    QString warning;
    int before = 0;
};
// Every kind the link drops before the TLS library, and one of the
// session's form that the library drops, of a link named "Shop".
QList<strangerRecord> strangerRecords();

// The key suite of that name, alone (none when the library lacks it).
QList<QSslCipher> keySuite(const QString &name);
