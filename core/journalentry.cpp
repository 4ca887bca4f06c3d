/*
 * Parses pushed change notices and keeps them in arrival order, then hands them out as maps sorted
 * by time text. A read mark is simply a position in that list, which stays valid because the list
 * only grows.
 */
#include "core/journalentry.h"

#include <QJsonDocument>
#include <QJsonObject>

// With a null entry this only tests whether the data is a notice. On false the entry is left
// untouched.
bool journalEntry::fromNotice(const QByteArray &data, journalEntry *entry)
{
    const QJsonDocument document = QJsonDocument::fromJson(data);
    if (!document.isObject())
        return false;
    const QJsonObject json = document.object();
    if (json.isEmpty() || !json.contains(QLatin1String("action")))
        return false;
    if (entry) {
        // toString() gives an empty text for a JSON number, so "3" in quotes reads 3 while a bare
        // 3 reads 0.
        entry->action = json.value(QLatin1String("action")).toString().toInt();
        entry->objId = json.value(QLatin1String("objId")).toString().toInt();
        entry->time = json.value(QLatin1String("time")).toString();
        entry->recKey = json.value(QLatin1String("recKey")).toString();
        entry->user = json.value(QLatin1String("user")).toString();
    }
    return true;
}

bool changeJournal::add(const QByteArray &notice)
{
    journalEntry entry;
    if (!journalEntry::fromNotice(notice, &entry))
        return false;
    received << entry;
    return true;
}

namespace {
QMultiMap<QString, journalEntry> byTime(const QList<journalEntry> &entries)
{
    // Among equal keys QMultiMap lists the latest insertion first, hence the backward loop.
    QMultiMap<QString, journalEntry> map;
    // Inserted from the last so that equal time texts keep arrival order.
    for (int i = entries.size() - 1; i >= 0; --i)
        map.insert(entries.at(i).time, entries.at(i));
    return map;
}
} // namespace

QMultiMap<QString, journalEntry> changeJournal::all() const
{
    return byTime(received);
}

QMultiMap<QString, journalEntry> changeJournal::since(int mark) const
{
    // With five notices and mark 3, the entries at 3 and 4 remain; a mark equal to the size gives
    // an empty map. The bounds keep a stray mark inside the list.
    return byTime(received.mid(qBound(0, mark, received.size())));
}
