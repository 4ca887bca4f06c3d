/*
 * Turns the options text into a struct in one pass over its items. An option that is not mentioned
 * keeps the default given in the header.
 */
#include "sqlite/sqliteconnectoptions.h"

#include <QStringList>

SQLiteConnectOptions SQLiteConnectOptions::parse(const QString &options)
{
    static const QString busyPrefix = QStringLiteral("QSQLITE_BUSY_TIMEOUT=");
    static const QString updateKeyPrefix = QStringLiteral("QSQLITE_UPDATE_KEY=");

    SQLiteConnectOptions result;
    QString text = options;
    // Blanks go everywhere, even inside a new key: "QSQLITE_UPDATE_KEY=a b" gives the key "ab". A
    // ";" would end the key.
    text.remove(QLatin1Char(' '));
    const QStringList items = text.split(QLatin1Char(';'));
    for (const QString &item : items) {
        if (item.startsWith(busyPrefix)) {
            bool ok = false;
            const int value = item.midRef(busyPrefix.size()).toInt(&ok, 10);
            // A value such as "abc" leaves the timeout as it was, 5000 unless an earlier item set
            // it.
            if (ok)
                result.busyTimeout = value;
        } else if (item.startsWith(updateKeyPrefix)) {
            // The key options share one mode, so a later one replaces this choice, though newKey
            // keeps its text.
            result.keyMode = KeyUpdate;
            result.newKey = item.mid(updateKeyPrefix.size());
        } else if (item == QLatin1String("QSQLITE_OPEN_READONLY")) {
            result.readOnly = true;
        } else if (item == QLatin1String("QSQLITE_OPEN_URI")) {
            result.uri = true;
        } else if (item == QLatin1String("QSQLITE_ENABLE_SHARED_CACHE")) {
            result.sharedCache = true;
        } else if (item == QLatin1String("QSQLITE_CREATE_KEY")) {
            result.keyMode = KeyCreate;
        } else if (item == QLatin1String("QSQLITE_REMOVE_KEY")) {
            result.keyMode = KeyRemove;
        }
    }
    return result;
}
