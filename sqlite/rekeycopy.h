#pragma once

#include <QString>

// The copy a re-key writes beside its database, "<database>-rekey". It is made
// for the owner alone and holds an flock while a process writes it, so that a
// copy left by a process that died (a key removal leaves the rows in the
// clear) can be told from one being written, and removed.
class rekeyCopy
{
public:
    explicit rekeyCopy(const QString &databasePath);
    // Removes the copy unless it replaced the database.
    ~rekeyCopy();
    rekeyCopy(const rekeyCopy &) = delete;
    rekeyCopy &operator=(const rekeyCopy &) = delete;

    static QString copyPath(const QString &databasePath);
    // Empties and removes a copy and a journal of it that no live re-key holds.
    static void removeStale(const QString &databasePath);

    // Creates the empty, locked copy; fails when another re-key is writing one.
    bool create(QString *message);
    QString path() const { return copy; }
    // Brings the finished copy to disk and renames it over the database, which
    // then has the old database's permissions.
    bool replaceDatabase(QString *message);

private:
    QString database;
    QString copy;
    int descriptor = -1;
    bool replaced = false;
};
