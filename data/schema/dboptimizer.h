#pragma once

#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

class MainHost;
class omObject;

// Maintenance of a local project's database on a connection of its own,
// "db_opt": sort indexes brought up to date and the file compacted; damaged
// tables can be rebuilt without their unreadable rows.
class DBOptimizer : public QObject
{
    Q_OBJECT
public:
    explicit DBOptimizer(MainHost *parent);
    ~DBOptimizer() override;

    // True when every index step succeeded.
    bool optimizeProject(const QString &projectName);
    // Appends the object definitions of the project's structure file.
    void loadObjects(const QString &projectName);
    // Probes the tables of the objects read before and rebuilds damaged ones;
    // true when the connection opened.
    bool repairProject(const QString &projectName);
    // Rebuilds one table without the given rows; empty on success, else the error.
    static QString repairTable(QSqlDatabase db, const QString &table, const QList<qint64> &badIds);

    QList<omObject *> objects;

private:
    QString databasePath(const QString &projectName) const;
    bool openConnection(const QString &path);
    QString syncObjectIndexes(QSqlDatabase db, const omObject *object);

    MainHost *mainWindow;
};
