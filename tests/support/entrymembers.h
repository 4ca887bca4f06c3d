#pragma once

// Test helpers for the per-field entries of forms: every member of an entry
// by member name, those its structure-file form leaves out too, so that a
// test can see exactly what a panel or a reader changed.

#include <QSharedPointer>
#include <QStringList>
#include <QVariantMap>

class omFormBalExtraField;
class omFormBalField;
class omFormBalObj;
class omFormLinkField;
class omFormResField;
class omFormResPostCalc;
class omFormResResField;
class omFormResResFieldCalc;

namespace EntryMembers {

// Link-form and e-mail-form entries (the e-mail kinds derive from the link
// entry). "class" names the entry's class; a field-link entry holds its
// inner entry's members under "inner" (an empty map without one).
QVariantMap of(const omFormLinkField *entry);
// Result-form entries, with "inner" as above.
QVariantMap of(const omFormResField *entry);
QVariantMap of(const omFormResPostCalc *entry);
// A result column's members, its calculations under "calcs" (a list of maps).
QVariantMap of(const omFormResResField *entry);
QVariantMap of(const omFormResResFieldCalc *entry);
// Balance-form entries.
QVariantMap of(const omFormBalField *entry);
QVariantMap of(const omFormBalExtraField *entry);
QVariantMap of(const omFormBalObj *entry);

template <class Entry>
QVariantMap of(const QSharedPointer<Entry> &entry)
{
    return of(entry.data());
}

// The member names whose values differ between two maps of `of`, sorted;
// nested maps are compared member by member, their names joined by ".", as
// in "inner.tot".
QStringList diff(const QVariantMap &before, const QVariantMap &after);

} // namespace EntryMembers
