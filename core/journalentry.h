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
// all kept. It is never emptied: where a list's load would empty it, the host
// sets the read mark, and the journal dialog is given the notices received
// after the mark.
class changeJournal
{
public:
    // False, and nothing kept, when the data is no notice.
    bool add(const QByteArray &notice);
    void markRead() { readMark = received.size(); }
    QMultiMap<QString, journalEntry> all() const;
    QMultiMap<QString, journalEntry> unread() const;

private:
    QList<journalEntry> received; // in arrival order
    int readMark = 0;
};
