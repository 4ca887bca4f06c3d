#pragma once

#include "core/enums.h"
#include "model/omkeys.h"

#include <QDomNode>
#include <QJsonObject>
#include <QSharedPointer>

#include <type_traits>

// Creating, cloning and loading the per-field entries of a form kind.
// `Kinds::byType(type, visit)` calls `visit` with a `Kind<Class>` for the entry
// class of the field type, and gives null for a type without one; `FieldLink`
// is the kind's field-link entry, with `setInner`, or void for a kind that
// has none.
template <class Entry, class Kinds, class FieldLink = void>
class omEntryFactory
{
public:
    template <class T>
    struct Kind
    {
        using Class = T;
    };
    using Ptr = QSharedPointer<Entry>;

    static Entry *create(int type, int fieldId)
    {
        return Kinds::byType(type, [&](auto kind) -> Entry * {
            return new typename decltype(kind)::Class(fieldId);
        });
    }

    static Entry *clone(const Entry *entry)
    {
        if (!entry)
            return nullptr;
        // The type decides the class; an entry whose type was changed by hand
        // to that of another class is not cloned as something it is not.
        return Kinds::byType(entry->type, [&](auto kind) -> Entry * {
            using Class = typename decltype(kind)::Class;
            const auto *same = qobject_cast<const Class *>(entry);
            return same ? new Class(*same) : nullptr;
        });
    }

    // An item of a form's entry list: made from its "id" and "t" (a field link
    // with its inner entry of type "it") and filled from the item. Null when
    // the id or type is missing or -1, or the type has no entry class.
    template <class Source>
    static Ptr load(const Source &item)
    {
        int id = -1;
        int type = -1;
        int innerType = -1;
        omKeys::read(item, QStringLiteral("id"), id);
        omKeys::read(item, QStringLiteral("t"), type);
        omKeys::read(item, QStringLiteral("it"), innerType);
        if (id == -1 || type == -1)
            return Ptr();
        Ptr entry(create(type, id));
        if (!entry)
            return entry;
        // The inner entry must be there before the item is read through it.
        if constexpr (!std::is_void<FieldLink>::value) {
            if (type == Enums::FT_FieldLink && innerType != -1)
                static_cast<FieldLink *>(entry.data())->setInner(Ptr(create(innerType, id)));
        }
        fill(*entry, item);
        return entry;
    }

private:
    static void fill(Entry &entry, const QJsonObject &json) { entry.fromJson(json); }
    static void fill(Entry &entry, const QDomNode &node) { entry.fromXml(node); }
};
