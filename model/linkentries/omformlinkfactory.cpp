/*
 * Implements the static makers of omFormLinkField: create, clone, load and loadXml all pass
 * through one Factory, which is given LinkKinds as its table from type number to class. They are
 * kept apart from the base class's header because the table needs the header of every concrete
 * entry class.
 */
#include "model/linkentries/omformlinkfield.h"

#include "core/enums.h"
#include "model/forms/omentryfactory.h"
#include "model/linkentries/omformlinkcalcfield.h"
#include "model/linkentries/omformlinkcombifield.h"
#include "model/linkentries/omformlinkcompositefield.h"
#include "model/linkentries/omformlinkdatefield.h"
#include "model/linkentries/omformlinkfilefield.h"
#include "model/linkentries/omformlinkflinkfield.h"
#include "model/linkentries/omformlinkhintfield.h"
#include "model/linkentries/omformlinknumberfield.h"
#include "model/linkentries/omformlinkobjfield.h"
#include "model/linkentries/omformlinkperiodfield.h"
#include "model/linkentries/omformlinkradiofield.h"
#include "model/linkentries/omformlinkstringfield.h"
#include "model/linkentries/omformlinktextfield.h"
#include "model/linkentries/omformlinktimefield.h"

namespace {

// Declared ahead because the two depend on each other: the alias names LinkKinds, and the table
// uses Factory::Kind. An incomplete type is enough for the alias.
struct LinkKinds;
using Factory = omEntryFactory<omFormLinkField, LinkKinds, omFormLinkFLinkField>;

// The one table from field type to entry class.
struct LinkKinds
{
    // The visitor receives a Factory::Kind value that carries the entry class as a type, so the
    // caller decides what to do with that class and the switch only picks it.
    template <class Visit>
    static omFormLinkField *byType(int type, Visit visit)
    {
        // A new kind of entry needs a case here and its include above.
        switch (type) {
        case Enums::FT_String: return visit(Factory::Kind<omFormLinkStringField>());
        case Enums::FT_Number: return visit(Factory::Kind<omFormLinkNumberField>());
        case Enums::FT_Date: return visit(Factory::Kind<omFormLinkDateField>());
        case Enums::FT_Text: return visit(Factory::Kind<omFormLinkTextField>());
        case Enums::FT_Time: return visit(Factory::Kind<omFormLinkTimeField>());
        case Enums::FT_Radio: return visit(Factory::Kind<omFormLinkRadioField>());
        case Enums::FT_Composite: return visit(Factory::Kind<omFormLinkCompositeField>());
        case Enums::FT_Object: return visit(Factory::Kind<omFormLinkObjField>());
        case Enums::FT_Combi: return visit(Factory::Kind<omFormLinkCombiField>());
        case Enums::FT_File: return visit(Factory::Kind<omFormLinkFileField>());
        case Enums::FT_Calc: return visit(Factory::Kind<omFormLinkCalcField>());
        case Enums::FT_Period: return visit(Factory::Kind<omFormLinkPeriodField>());
        case Enums::FT_FieldLink: return visit(Factory::Kind<omFormLinkFLinkField>());
        case Enums::FT_Hint: return visit(Factory::Kind<omFormLinkHintField>());
        }
        // Reached for a field type without an entry class; the visitor is then not called.
        return nullptr;
    }
};

} // namespace

omFormLinkField *omFormLinkField::create(int type, int fieldId)
{
    return Factory::create(type, fieldId);
}

omFormLinkField *omFormLinkField::clone(const omFormLinkField *entry)
{
    // Gives a plain pointer, as create does, whereas load and loadXml give a shared one.
    return Factory::clone(entry);
}

omFormLinkField::Ptr omFormLinkField::load(const QJsonObject &json)
{
    return Factory::load(json);
}

omFormLinkField::Ptr omFormLinkField::loadXml(const QDomNode &node)
{
    // The same Factory::load name as for JSON; the argument type selects the XML reading.
    return Factory::load(node);
}
