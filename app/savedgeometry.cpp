/*
 * Reads a window geometry blob in the order it was written and returns the second rectangle in it.
 */
#include "app/savedgeometry.h"

#include <QDataStream>

QRect savedNormalGeometry(const QByteArray &blob)
{
    QDataStream stream(blob);
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0;
    quint16 minor = 0;
    stream >> magic >> major >> minor;
    if (magic != 0x1D9D0CB || major < 1)
        return QRect();
    QRect frame;
    QRect normal;
    stream >> frame >> normal;
    // A blob cut short shows up in the stream's status, so one check covers all the reads above.
    if (stream.status() != QDataStream::Ok || !normal.isValid())
        return QRect();
    return normal;
}
