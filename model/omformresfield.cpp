/*
 * Creates, copies and loads the entries of a result form through a shared factory, to which
 * ResultKinds supplies the table from field type to class. The static methods only forward to that
 * factory. The filter text helpers serve the entry classes and work only while the filter member
 * is not 0, so that member has to be set before the text is read.
 */
#include "model/omformresfield.h"

#include "core/enums.h"
#include "model/omentryfactory.h"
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

// Declared ahead because the two depend on each other: Factory takes ResultKinds as an argument,
// and the table in ResultKinds uses Factory::Kind.
struct ResultKinds;
using Factory = omEntryFactory<omFormResField, ResultKinds, omFormResFLinkField>;

// The one table from field type to entry class.
struct ResultKinds
{
    template <class Visit>
    static omFormResField *byType(int type, Visit visit)
    {
        switch (type) {
        case Enums::FT_String: return visit(Factory::Kind<omFormResStringField>());
        case Enums::FT_Number: return visit(Factory::Kind<omFormResNumberField>());
        case Enums::FT_Date: return visit(Factory::Kind<omFormResDateField>());
        case Enums::FT_Radio: return visit(Factory::Kind<omFormResRadioField>());
        case Enums::FT_Composite: return visit(Factory::Kind<omFormResCompositeField>());
        case Enums::FT_Object: return visit(Factory::Kind<omFormResObjField>());
        case Enums::FT_Combi: return visit(Factory::Kind<omFormResCombiField>());
        case Enums::FT_Calc: return visit(Factory::Kind<omFormResCalcField>());
        case Enums::FT_FieldLink: return visit(Factory::Kind<omFormResFLinkField>());
        }
        // Types without a result entry, for example FT_Text, FT_Time and FT_File, give null.
        return nullptr;
    }
};

template <class Source>
void readFilterFrom(const Source &source, int filter, QString &text)
{
    // With filter 0 a stored "fini" is ignored and the text keeps its value; the same happens when
    // the key is absent.
    if (filter != 0)
        omKeys::read(source, QStringLiteral("fini"), text);
}

} // namespace

omFormResField::omFormResField() = default;

omFormResField::omFormResField(int fieldId)
    : omFormEntryCommon(fieldId)
{
}

// Starts from a new QObject, since that base cannot be copied, and takes the entry members by
// assignment.
omFormResField::omFormResField(const omFormResField &other)
    : QObject()
{
    *this = other;
}

omFormResField &omFormResField::operator=(const omFormResField &other)
{
    omFormEntryCommon::operator=(other);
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
    return Factory::create(type, fieldId);
}

omFormResField *omFormResField::clone(const omFormResField *entry)
{
    return Factory::clone(entry);
}

omFormResField::Ptr omFormResField::load(const QJsonObject &json)
{
    return Factory::load(json);
}

omFormResField::Ptr omFormResField::loadXml(const QDomNode &node)
{
    return Factory::load(node);
}

void omFormResField::writeFilterText(QJsonObject &json, const QString &text) const
{
    // Mirrors the reader: no filter, no text. putText also leaves the key out when the text is
    // empty.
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
