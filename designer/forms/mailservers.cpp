#include "designer/forms/mailservers.h"

#include "core/settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace mailServers {

namespace {
const quint32 maxPlainSize = 16 * 1024 * 1024;
} // namespace

QStringList fromValue(const QVariant &value)
{
    QStringList servers;
    const QByteArray packed = value.toByteArray();
    if (packed.size() <= 4)
        return servers;
    // qCompress puts the plain size first; a value that is no compressed
    // list (plain text, say) would otherwise ask for gigabytes.
    const quint32 declared = (quint32(quint8(packed.at(0))) << 24) | (quint32(quint8(packed.at(1))) << 16)
                             | (quint32(quint8(packed.at(2))) << 8) | quint32(quint8(packed.at(3)));
    if (declared > maxPlainSize)
        return servers;
    QByteArray text = qUncompress(packed);
    {
        const QJsonArray entries = QJsonDocument::fromJson(text).object().value(QLatin1String("EE")).toArray();
        for (const QJsonValue &entry : entries)
            servers << entry.toObject().value(QLatin1String("email")).toString();
    }
    // The document carries passwords: nothing of it outlives the reading.
    text.fill('\0');
    return servers;
}

QStringList read(const QString &iniPath)
{
    return fromValue(Settings::readIniValue(iniPath, QStringLiteral("EA")));
}

} // namespace mailServers
