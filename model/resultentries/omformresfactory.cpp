/*
 * Chooses the entry class for a field type whenever a result form entry is created, cloned or
 * loaded from JSON or XML. The static functions of omFormResField forward to omEntryFactory, which
 * takes ResultKinds as its table. A field type is therefore usable on a result form only if the
 * switch has a case for it.
 */
#include "model/resultentries/omformresfield.h"

#include "core/enums.h"
#include "model/forms/omentryfactory.h"
#include "model/resultentries/omformrescalcfield.h"
#include "model/resultentries/omformrescombifield.h"
#include "model/resultentries/omformrescompositefield.h"
#include "model/resultentries/omformresdatefield.h"
#include "model/resultentries/omformresflinkfield.h"
#include "model/resultentries/omformresnumberfield.h"
#include "model/resultentries/omformresobjfield.h"
#include "model/resultentries/omformresradiofield.h"
#include "model/resultentries/omformresstringfield.h"

namespace {

// Declared ahead because the two refer to each other: Factory takes ResultKinds as an argument,
// and the table's cases use Factory::Kind.
struct ResultKinds;
using Factory = omEntryFactory<omFormResField, ResultKinds, omFormResFLinkField>;

// The one table from field type to entry class.
struct ResultKinds
{
    // Calls visit with a tag that carries the class as a type, so one switch serves different
    // tasks. Type 24, for example, calls it with Kind<omFormResCalcField>.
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
        // A type without a case ends here and visit is not called.
        return nullptr;
    }
};

} // namespace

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
