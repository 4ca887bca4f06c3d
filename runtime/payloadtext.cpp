#include "runtime/payloadtext.h"

namespace payloadText {

QString clean(const QString &text)
{
    QString result = text;
    // A run of pipes keeps at most one after one pass; removal cannot make a new pair.
    result.remove(QStringLiteral("||"));
    while (result.endsWith(QLatin1Char('|')))
        result.chop(1);
    return result;
}

} // namespace payloadText
