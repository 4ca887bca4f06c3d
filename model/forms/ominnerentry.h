#pragma once

#include <QDomNode>
#include <QJsonObject>
#include <QSharedPointer>

// The inner entry of a field-link entry (type 26) of a form that lists
// per-field entries: an entry of the linked field's kind, for the same field
// id, holding the display and filter settings; the outer entry mirrors its
// in-list flag and filter placement. `Entry` is the entry base class of the
// form kind (members `type`, `inList`, `filter`, the virtual readers and
// writer, and a static `clone`). The inner entry belongs to its outer entry:
// a copy holds a clone of it.
template <class Entry>
class omInnerEntry
{
public:
    using Ptr = QSharedPointer<Entry>;

    omInnerEntry() = default;
    omInnerEntry(const omInnerEntry &other)
        : entry(Entry::clone(other.entry.data()))
    {
    }
    omInnerEntry &operator=(const omInnerEntry &other)
    {
        if (this != &other)
            entry = Ptr(Entry::clone(other.entry.data()));
        return *this;
    }

    Ptr get() const { return entry; }

    // `next` and `outer` get the in-list flag and filter placement of the
    // entry attached before (false and 0 when there was none). A null entry
    // detaches the inner entry and changes nothing else.
    void set(Entry &outer, const Ptr &next)
    {
        if (!next) {
            entry.reset();
            return;
        }
        outer.inList = entry ? entry->inList : false;
        outer.filter = entry ? entry->filter : 0;
        next->inList = outer.inList;
        next->filter = outer.filter;
        entry = next;
    }

    // Without an inner entry nothing is read.
    void read(Entry &outer, const QJsonObject &json)
    {
        if (!entry)
            return;
        entry->fromJson(json);
        mirror(outer);
    }
    void read(Entry &outer, const QDomNode &node)
    {
        if (!entry)
            return;
        entry->fromXml(node);
        mirror(outer);
    }

    // The inner entry's object with "t" the outer type and "it" the inner
    // one; an empty object without an inner entry.
    QJsonObject write(Entry &outer)
    {
        if (!entry)
            return QJsonObject();
        mirror(outer);
        QJsonObject json = entry->toJson();
        json.insert(QLatin1String("t"), outer.type);
        json.insert(QLatin1String("it"), entry->type);
        return json;
    }

private:
    void mirror(Entry &outer) const
    {
        outer.inList = entry->inList;
        outer.filter = entry->filter;
    }

    Ptr entry;
};
