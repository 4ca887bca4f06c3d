#pragma once

#include <QString>

// The connect options text of a "VSQLITE" connection: blanks removed, items split at
// ";", names compared case-sensitively, the last occurrence of an option counting.
// Unknown items and busy values that are not base-10 integers are ignored.
struct SQLiteConnectOptions
{
    enum KeyMode { KeyNone, KeyCreate, KeyUpdate, KeyRemove };

    int busyTimeout = 5000;
    bool readOnly = false;
    bool uri = false;
    bool sharedCache = false;
    KeyMode keyMode = KeyNone;
    QString newKey;

    static SQLiteConnectOptions parse(const QString &options);
};
