#include "model/fields/omfield.h"

#include "core/enums.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omcombifield.h"
#include "model/fields/omcompositefield.h"
#include "model/fields/omconditionfield.h"
#include "model/fields/omdatefield.h"
#include "model/fields/omexecfield.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omfilefield.h"
#include "model/fields/omgroupfield.h"
#include "model/fields/omhintfield.h"
#include "model/fields/omlabelfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/ompaintfield.h"
#include "model/fields/omperiodfield.h"
#include "model/fields/omradiofield.h"
#include "model/fields/omsmsfield.h"
#include "model/fields/omstringfield.h"
#include "model/fields/omtextfield.h"
#include "model/fields/omtimefield.h"

namespace {

template <class T>
struct Kind
{
    using Class = T;
};

// The one table from type code to field class, shared by create and clone.
template <class Visit>
omField *byType(int type, Visit visit)
{
    switch (type) {
    case Enums::FT_String: return visit(Kind<omStringField>());
    case Enums::FT_Number: return visit(Kind<omNumberField>());
    case Enums::FT_Date: return visit(Kind<omDateField>());
    case Enums::FT_Text: return visit(Kind<omTextField>());
    case Enums::FT_Time: return visit(Kind<omTimeField>());
    case Enums::FT_Radio: return visit(Kind<omRadioField>());
    case Enums::FT_Composite: return visit(Kind<omCompositeField>());
    case Enums::FT_Object: return visit(Kind<omObjLinkField>());
    case Enums::FT_Label: return visit(Kind<omLabelField>());
    case Enums::FT_Combi: return visit(Kind<omCombiField>());
    case Enums::FT_File: return visit(Kind<omFileField>());
    case Enums::FT_Paint: return visit(Kind<omPaintField>());
    case Enums::FT_Calc: return visit(Kind<omCalcField>());
    case Enums::FT_Period: return visit(Kind<omPeriodField>());
    case Enums::FT_FieldLink: return visit(Kind<omFieldLinkField>());
    case Enums::FT_Sms: return visit(Kind<omSMSField>());
    case Enums::FT_Execute: return visit(Kind<omExecField>());
    case Enums::FT_Hint: return visit(Kind<omHintField>());
    case Enums::FT_Condition: return visit(Kind<omConditionField>());
    case Enums::FT_Group: return visit(Kind<omGroupField>());
    }
    return nullptr;
}

} // namespace

omField *omField::create(int type, int id, const QString &name)
{
    return byType(type, [&](auto kind) -> omField * {
        return new typename decltype(kind)::Class(id, name);
    });
}

omField *omField::clone(const omField *field)
{
    if (!field)
        return nullptr;
    // A field whose type was changed to that of another class is not copied.
    return byType(field->type, [&](auto kind) -> omField * {
        using Class = typename decltype(kind)::Class;
        const Class *typed = dynamic_cast<const Class *>(field);
        return typed ? new Class(*typed) : nullptr;
    });
}
