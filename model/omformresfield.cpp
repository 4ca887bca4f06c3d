#include "model/omformresfield.h"

#include "core/enums.h"
#include "model/omformrescalcfield.h"
#include "model/omformrescombifield.h"
#include "model/omformrescompositefield.h"
#include "model/omformresdatefield.h"
#include "model/omformresflinkfield.h"
#include "model/omformresnumberfield.h"
#include "model/omformresobjfield.h"
#include "model/omformresradiofield.h"
#include "model/omformresstringfield.h"
#include "model/omkeys.h"

namespace {

template <class T>
struct Kind
{
    using Class = T;
};

// The one table from field type to entry class, shared by create and clone.
template <class Visit>
omFormResField *byType(int type, Visit visit)
{
    switch (type) {
    case Enums::FT_String: return visit(Kind<omFormResStringField>());
    case Enums::FT_Number: return visit(Kind<omFormResNumberField>());
    case Enums::FT_Date: return visit(Kind<omFormResDateField>());
    case Enums::FT_Radio: return visit(Kind<omFormResRadioField>());
    case Enums::FT_Composite: return visit(Kind<omFormResCompositeField>());
    case Enums::FT_Object: return visit(Kind<omFormResObjField>());
    case Enums::FT_Combi: return visit(Kind<omFormResCombiField>());
    case Enums::FT_Calc: return visit(Kind<omFormResCalcField>());
    case Enums::FT_FieldLink: return visit(Kind<omFormResFLinkField>());
    }
    return nullptr;
}

void fill(omFormResField &entry, const QJsonObject &json)
{
    entry.fromJson(json);
}

void fill(omFormResField &entry, const QDomNode &node)
{
    entry.fromXml(node);
}

template <class Source>
omFormResField::Ptr loadFrom(const Source &item)
{
    int id = -1;
    int type = -1;
    int innerType = -1;
    omKeys::read(item, "id", id);
    omKeys::read(item, "t", type);
    omKeys::read(item, "it", innerType);
    if (id == -1 || type == -1)
        return omFormResField::Ptr();
    omFormResField::Ptr entry(omFormResField::create(type, id));
    if (!entry)
        return entry;
    // The inner entry must be there before the item is read through it.
    if (type == Enums::FT_FieldLink && innerType != -1) {
        static_cast<omFormResFLinkField *>(entry.data())
            ->setInner(omFormResField::Ptr(omFormResField::create(innerType, id)));
    }
    fill(*entry, item);
    return entry;
}

template <class Source>
void readFilterFrom(const Source &source, int filter, QString &text)
{
    if (filter != 0)
        omKeys::read(source, QStringLiteral("fini"), text);
}

} // namespace

omFormResField::omFormResField() = default;

omFormResField::omFormResField(int fieldId)
    : id(fieldId)
{
}

omFormResField::omFormResField(const omFormResField &other)
    : QObject()
{
    *this = other;
}

omFormResField &omFormResField::operator=(const omFormResField &other)
{
    id = other.id;
    type = other.type;
    inList = other.inList;
    filter = other.filter;
    return *this;
}

omFormResField::~omFormResField() = default;

void omFormResField::fromJson(const QJsonObject &)
{
}

QJsonObject omFormResField::toJson()
{
    return QJsonObject();
}

void omFormResField::fromXml(const QDomNode &)
{
}

omFormResField *omFormResField::create(int type, int fieldId)
{
    return byType(type, [&](auto kind) -> omFormResField * {
        return new typename decltype(kind)::Class(fieldId);
    });
}

omFormResField *omFormResField::clone(const omFormResField *entry)
{
    if (!entry)
        return nullptr;
    // The type decides the class; an entry whose type was changed by hand
    // to that of another class is not cloned as something it is not.
    return byType(entry->type, [&](auto kind) -> omFormResField * {
        using Class = typename decltype(kind)::Class;
        const auto *same = qobject_cast<const Class *>(entry);
        return same ? new Class(*same) : nullptr;
    });
}

omFormResField::Ptr omFormResField::load(const QJsonObject &json)
{
    return loadFrom(json);
}

omFormResField::Ptr omFormResField::loadXml(const QDomNode &node)
{
    return loadFrom(node);
}

QJsonObject omFormResField::commonJson(bool withFilter) const
{
    QJsonObject json;
    json.insert(QLatin1String("id"), id);
    json.insert(QLatin1String("t"), type);
    if (inList)
        json.insert(QLatin1String("l"), 1);
    if (withFilter)
        omKeys::putInt(json, QStringLiteral("f"), filter, 0);
    return json;
}

void omFormResField::readCommon(const QJsonObject &json, bool withFilter)
{
    inList = omKeys::has(json, QStringLiteral("l"));
    if (withFilter)
        omKeys::read(json, QStringLiteral("f"), filter);
}

void omFormResField::readCommon(const QDomNode &node, bool withFilter)
{
    inList = omKeys::has(node, QStringLiteral("l"));
    if (withFilter)
        omKeys::read(node, QStringLiteral("f"), filter);
}

void omFormResField::writeFilterText(QJsonObject &json, const QString &text) const
{
    if (filter != 0)
        omKeys::putText(json, QStringLiteral("fini"), text);
}

void omFormResField::readFilterText(const QJsonObject &json, QString &text) const
{
    readFilterFrom(json, filter, text);
}

void omFormResField::readFilterText(const QDomNode &node, QString &text) const
{
    readFilterFrom(node, filter, text);
}
