#include "archive/inflatestream.h"

#include "core/trtext.h"

#include <QByteArray>
#include <QIODevice>

#include <zlib.h>

namespace
{
bool setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}
}

bool inflateStream(QIODevice &in, qint64 size, qint64 expected, QIODevice &out,
                   const QString &name, QString *error)
{
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        return setError(error, trText(QStringLiteral("The archive is damaged or incomplete.")));
    const int chunk = 64 * 1024;
    QByteArray input;
    QByteArray output(4 * chunk, Qt::Uninitialized);
    qint64 left = size;
    qint64 written = 0;
    int result = Z_OK;
    bool ok = true;
    bool outputFull = false; // inflate may hold more output without new input
    while (ok && result == Z_OK) {
        if (stream.avail_in == 0 && !outputFull) {
            if (left == 0)
                break; // the stream stops before its end
            input = in.read(qMin<qint64>(chunk, left));
            if (input.isEmpty())
                break;
            left -= input.size();
            stream.next_in = reinterpret_cast<Bytef *>(input.data());
            stream.avail_in = uInt(input.size());
        }
        stream.next_out = reinterpret_cast<Bytef *>(output.data());
        stream.avail_out = uInt(output.size());
        result = inflate(&stream, Z_NO_FLUSH);
        const qint64 produced = output.size() - qint64(stream.avail_out);
        outputFull = stream.avail_out == 0;
        if (result == Z_BUF_ERROR && produced == 0 && stream.avail_in == 0)
            result = Z_OK; // wants more input
        written += produced;
        if (written > expected)
            ok = setError(error, trText(QStringLiteral("The archive entry %1 unpacks to more "
                                                       "than it declares."))
                                     .arg(name));
        else if (produced > 0 && out.write(output.constData(), produced) != produced)
            ok = setError(error, trText(QStringLiteral("Cannot write file %1")).arg(name)
                                     + QLatin1String(": ") + out.errorString());
    }
    inflateEnd(&stream);
    if (ok && (result != Z_STREAM_END || written != expected))
        ok = setError(error, trText(QStringLiteral("The archive is damaged or incomplete.")));
    return ok;
}
