#pragma once

// Header-only: a test that includes it links veko_sqlite.
#include "sqlite/sqlitecipherdriver.h"

#include <QSqlDatabase>
#include <QString>

// Registers the program's driver under "VSQLITE" (once per process), as main does.
// Qt keeps the creator without ever deleting it; it lives as long as the process.
inline void registerVSQLite()
{
    static QSqlDriverCreatorBase *const creator = [] {
        auto *made = new QSqlDriverCreator<SQLiteCipherDriver>;
        QSqlDatabase::registerSqlDriver(QStringLiteral("VSQLITE"), made);
        return made;
    }();
    Q_UNUSED(creator)
}

// A "VSQLITE" connection on a file (or ":memory:"), removed again when the object dies.
class VSQLiteConnection
{
public:
    explicit VSQLiteConnection(const QString &file, const QString &options = QString(),
                               const QString &password = QString())
        : name(QStringLiteral("vsqlite_test_%1").arg(++counter()))
    {
        registerVSQLite();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("VSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(options);
        opened = db.open(QString(), password);
    }
    ~VSQLiteConnection() { QSqlDatabase::removeDatabase(name); }
    VSQLiteConnection(const VSQLiteConnection &) = delete;
    VSQLiteConnection &operator=(const VSQLiteConnection &) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(name, false); }
    bool isOpen() const { return opened; }

private:
    static int &counter()
    {
        static int value = 0;
        return value;
    }

    QString name;
    bool opened = false;
};
