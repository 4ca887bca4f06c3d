#pragma once

#include <QByteArray>
#include <QList>
#include <QMultiMap>
#include <QString>

// One change notice of a remote project: when, which object and record, what
// was done and by whom.
struct journalEntry
{
    QString time;
    int objId = 0;
    QString recKey;
    int action = 0;
    QString user;

    // Reads a pushed notice: a JSON object with the key "action"; anything
    // else is no notice (false). "action" and "objId" are decimal texts
    // (anything else reads 0), the others texts (anything else reads empty).
    static bool fromNotice(const QByteArray &data, journalEntry *entry);

    bool operator==(const journalEntry &other) const
    {
        return time == other.time && objId == other.objId && recKey == other.recKey && action == other.action
               && user == other.user;
    }
};

// Every notice received since the program started, by time text, equal texts
// all kept. It is never emptied: each list window keeps its own read mark,
// taken at its loads, and its journal dialog is given the notices received
// after that mark.
class changeJournal
{
public:
    // False, and nothing kept, when the data is no notice.
    bool add(const QByteArray &notice);
    // The mark of a window that has read every notice received so far.
    int readMark() const { return received.size(); }
    QMultiMap<QString, journalEntry> all() const;
    // The notices received after `mark` was taken.
    QMultiMap<QString, journalEntry> since(int mark) const;

private:
    QList<journalEntry> received; // in arrival order
};
