// The current project's window sizes, splitter states and file storages.
#include "core/settings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

namespace {
const QString geometryKey = QStringLiteral("Geometry");
const QString splittersKey = QStringLiteral("Splitters");
// Splitter states are binary: they are written as Base64 without padding so
// that no byte of a state can be taken for "|" or "=". Values without the
// prefix come from older files and are taken raw.
const QByteArray statePrefix = QByteArrayLiteral("b64:");

void writeItems(const QString &iniPath, const QString &key, const QList<QByteArray> &items)
{
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.remove(key);
    ini.setValue(key, qCompress(items.join('|')));
    ini.sync();
}

// The items name=value of a stored table; items that do not split into exactly
// two parts are skipped.
QList<QPair<QString, QByteArray>> readItems(const QSettings &ini, const QString &key)
{
    QList<QPair<QString, QByteArray>> entries;
    const QByteArray stored = ini.value(key).toByteArray();
    if (stored.isEmpty())
        return entries;
    for (const QByteArray &item : qUncompress(stored).split('|')) {
        const QList<QByteArray> parts = item.split('=');
        if (parts.size() == 2)
            entries.append({QString::fromUtf8(parts.at(0)), parts.at(1)});
    }
    return entries;
}

bool parseSize(const QString &text, QSize &size)
{
    const int open = text.indexOf(QLatin1Char('('));
    const int comma = text.indexOf(QLatin1Char(','));
    const int close = comma < 0 ? -1 : text.indexOf(QLatin1Char(')'), comma);
    if (open < 0 || comma < 0 || close < 0 || comma < open)
        return false;
    bool widthOk = false;
    bool heightOk = false;
    const int width = text.mid(open + 1, comma - open - 1).toInt(&widthOk);
    const int height = text.mid(comma + 1, close - comma - 1).toInt(&heightOk);
    if (!widthOk || !heightOk)
        return false;
    size = QSize(width, height);
    return true;
}

QString decodeBase64Text(const QJsonValue &value)
{
    return QString::fromUtf8(QByteArray::fromBase64(value.toString().toUtf8()));
}

// "t" is a text holding the number in the project file and a number in the
// server's answer; both are read.
int storageKind(const QJsonValue &value)
{
    return value.isDouble() ? value.toInt() : value.toString().toInt();
}

storageInfo storageFromObject(const QJsonObject &object)
{
    storageInfo storage;
    if (!object.contains(QStringLiteral("t"))) {
        storage.kind = 0;
        return storage;
    }
    storage.name = object.value(QStringLiteral("n")).toString();
    storage.kind = storageKind(object.value(QStringLiteral("t")));
    if (storage.kind == 2) {
        storage.user = decodeBase64Text(object.value(QStringLiteral("yu")));
        storage.password = decodeBase64Text(object.value(QStringLiteral("ya")));
        storage.folder = object.value(QStringLiteral("yd")).toString();
    }
    return storage;
}

QJsonObject jsonObject(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}
}

void Settings::writeDialogSizes(const QString &iniPath) const
{
    QList<QByteArray> items;
    for (auto it = dialogSizes.cbegin(); it != dialogSizes.cend(); ++it) {
        const QString size = QStringLiteral("(%1,%2)").arg(it.value().width()).arg(it.value().height());
        items.append(it.key().toUtf8() + '=' + size.toUtf8());
    }
    writeItems(iniPath, geometryKey, items);
}

void Settings::writeSplitterStates(const QString &iniPath) const
{
    QList<QByteArray> items;
    for (auto it = splitterStates.cbegin(); it != splitterStates.cend(); ++it)
        items.append(it.key().toUtf8() + '=' + statePrefix
                     + it.value().toBase64(QByteArray::OmitTrailingEquals));
    writeItems(iniPath, splittersKey, items);
}

void Settings::readWindowStates(const QString &iniPath)
{
    dialogSizes.clear();
    splitterStates.clear();
    QSettings ini(iniPath, QSettings::IniFormat);
    for (const auto &entry : readItems(ini, splittersKey)) {
        const QByteArray &value = entry.second;
        splitterStates.insert(entry.first, value.startsWith(statePrefix)
                                               ? QByteArray::fromBase64(value.mid(statePrefix.size()))
                                               : value);
    }
    for (const auto &entry : readItems(ini, geometryKey)) {
        QSize size;
        if (parseSize(QString::fromUtf8(entry.second), size))
            dialogSizes.insert(entry.first, size);
    }
}

void Settings::readStorage(const QString &iniPath)
{
    storages.clear();
    QSettings ini(iniPath, QSettings::IniFormat);
    if (!ini.contains(QStringLiteral("SF")))
        return;
    storages.append(storageFromObject(jsonObject(qUncompress(ini.value(QStringLiteral("SF")).toByteArray()))));
}

// The server sends either compact JSON text or Base64 of the compressed JSON.
storageInfo Settings::parseStorage(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error == QJsonParseError::NoError && document.isObject())
        return storageFromObject(document.object());
    return storageFromObject(jsonObject(qUncompress(QByteArray::fromBase64(bytes))));
}

storageInfo Settings::storageByName(const QString &name) const
{
    for (const storageInfo &storage : storages) {
        if (storage.name == name)
            return storage;
    }
    return storageInfo();
}
