/*
 * Turns stored JSON or XML items into entries of the class their field type calls for, and copies
 * entries known only by their base class. load and loadXml both run loadFrom, which reads id and
 * type, creates the entry, gives a field-link entry its inner entry and then lets the entry read
 * the rest. create and clone share the byType table. The readers and the writer of the base class
 * do nothing and leave the content to the entry classes.
 */
#include "model/omformlinkfield.h"

#include "core/enums.h"
#include "model/omformlinkcalcfield.h"
#include "model/omformlinkcombifield.h"
#include "model/omformlinkcompositefield.h"
#include "model/omformlinkdatefield.h"
#include "model/omformlinkfilefield.h"
#include "model/omformlinkflinkfield.h"
#include "model/omformlinkhintfield.h"
#include "model/omformlinknumberfield.h"
#include "model/omformlinkobjfield.h"
#include "model/omformlinkperiodfield.h"
#include "model/omformlinkradiofield.h"
#include "model/omformlinkstringfield.h"
#include "model/omformlinktextfield.h"
#include "model/omformlinktimefield.h"
#include "model/omkeys.h"

namespace {

template <class T>
struct Kind
{
    using Class = T;
};

// The one table from field type to entry class, shared by create and clone.
template <class Visit>
omFormLinkField *byType(int type, Visit visit)
{
    switch (type) {
    case Enums::FT_String: return visit(Kind<omFormLinkStringField>());
    case Enums::FT_Number: return visit(Kind<omFormLinkNumberField>());
    case Enums::FT_Date: return visit(Kind<omFormLinkDateField>());
    case Enums::FT_Text: return visit(Kind<omFormLinkTextField>());
    case Enums::FT_Time: return visit(Kind<omFormLinkTimeField>());
    case Enums::FT_Radio: return visit(Kind<omFormLinkRadioField>());
    case Enums::FT_Composite: return visit(Kind<omFormLinkCompositeField>());
    case Enums::FT_Object: return visit(Kind<omFormLinkObjField>());
    case Enums::FT_Combi: return visit(Kind<omFormLinkCombiField>());
    case Enums::FT_File: return visit(Kind<omFormLinkFileField>());
    case Enums::FT_Calc: return visit(Kind<omFormLinkCalcField>());
    case Enums::FT_Period: return visit(Kind<omFormLinkPeriodField>());
    case Enums::FT_FieldLink: return visit(Kind<omFormLinkFLinkField>());
    case Enums::FT_Hint: return visit(Kind<omFormLinkHintField>());
    }
    // An unlisted type gives null, which create passes to its caller and loadFrom returns as an
    // empty pointer.
    return nullptr;
}

// The two overloads let loadFrom make the same call for either source; the argument type picks the
// JSON or the XML reader.
void fill(omFormLinkField &entry, const QJsonObject &json)
{
    entry.fromJson(json);
}

void fill(omFormLinkField &entry, const QDomNode &node)
{
    entry.fromXml(node);
}

template <class Source>
omFormLinkField::Ptr loadFrom(const Source &item)
{
    int id = -1;
    int type = -1;
    int innerType = -1;
    omKeys::read(item, "id", id);
    omKeys::read(item, "t", type);
    omKeys::read(item, "it", innerType);
    // The inner type is optional, but without an id or a type there is nothing to create.
    if (id == -1 || type == -1)
        return omFormLinkField::Ptr();
    omFormLinkField::Ptr entry(omFormLinkField::create(type, id));
    if (!entry)
        return entry;
    // The inner entry must be there before the item is read through it.
    if (type == Enums::FT_FieldLink && innerType != -1) {
        // The cast holds because byType maps FT_FieldLink to this class. The inner entry gets the
        // same field id: id 5 with "it" 1 gives an outer entry 5 around a string entry 5. An
        // unknown inner type hands a null pointer to setInner.
        static_cast<omFormLinkFLinkField *>(entry.data())
            ->setInner(omFormLinkField::Ptr(omFormLinkField::create(innerType, id)));
    }
    fill(*entry, item);
    return entry;
}

} // namespace

omFormLinkField::omFormLinkField() = default;

omFormLinkField::omFormLinkField(int fieldId)
    : omFormEntryCommon(fieldId)
{
}

// A QObject cannot be copied, so the copy starts as a new one without a parent, and the assignment
// brings over the entry members.
omFormLinkField::omFormLinkField(const omFormLinkField &other)
    : QObject()
{
    *this = other;
}

omFormLinkField &omFormLinkField::operator=(const omFormLinkField &other)
{
    omFormEntryCommon::operator=(other);
    return *this;
}

omFormLinkField::~omFormLinkField() = default;

void omFormLinkField::fromJson(const QJsonObject &)
{
}

QJsonObject omFormLinkField::toJson()
{
    return QJsonObject();
}

void omFormLinkField::fromXml(const QDomNode &)
{
}

omFormLinkField *omFormLinkField::create(int type, int fieldId)
{
    return byType(type, [&](auto kind) -> omFormLinkField * {
        return new typename decltype(kind)::Class(fieldId);
    });
}

omFormLinkField *omFormLinkField::clone(const omFormLinkField *entry)
{
    if (!entry)
        return nullptr;
    // The type decides the class; an entry whose type was changed by hand
    // to that of another class is not cloned as something it is not.
    return byType(entry->type, [&](auto kind) -> omFormLinkField * {
        using Class = typename decltype(kind)::Class;
        const auto *same = qobject_cast<const Class *>(entry);
        // The copy constructor of the found class runs, so members added by that class are copied
        // too. The caller owns the result.
        return same ? new Class(*same) : nullptr;
    });
}

omFormLinkField::Ptr omFormLinkField::load(const QJsonObject &json)
{
    return loadFrom(json);
}

omFormLinkField::Ptr omFormLinkField::loadXml(const QDomNode &node)
{
    return loadFrom(node);
}

