/*
 * Creates, copies and loads e-mail form entries whose class depends on the field type. load reads
 * id and type, then create looks the class up in byType and the new entry reads its own keys.
 * clone uses the same table, so one new case there serves all of them.
 */
#include "model/omformemailfield.h"

#include "core/enums.h"
#include "model/omformemailcompositefield.h"
#include "model/omformemaildatefield.h"
#include "model/omformemailnumberfield.h"
#include "model/omformemailobjfield.h"
#include "model/omformemailradiofield.h"
#include "model/omformemailstringfield.h"
#include "model/omformemailtimefield.h"
#include "model/omkeys.h"

namespace {

template <class T>
struct Kind
{
    using Class = T;
};

// The one table from field type to entry kind, shared by create and clone.
template <class Visit>
omFormEmailField *byType(int type, Visit visit)
{
    switch (type) {
    case Enums::FT_String: return visit(Kind<omFormEmailStringField>());
    case Enums::FT_Number: return visit(Kind<omFormEmailNumberField>());
    case Enums::FT_Date: return visit(Kind<omFormEmailDateField>());
    case Enums::FT_Time: return visit(Kind<omFormEmailTimeField>());
    case Enums::FT_Radio: return visit(Kind<omFormEmailRadioField>());
    case Enums::FT_Composite: return visit(Kind<omFormEmailCompositeField>());
    case Enums::FT_Object: return visit(Kind<omFormEmailObjField>());
    }
    // A field type without an entry class, such as FT_Text, ends here, so create and clone answer
    // null for it.
    return nullptr;
}

} // namespace

omFormEmailField::omFormEmailField() = default;

omFormEmailField::omFormEmailField(int fieldId)
    : omFormLinkField(fieldId)
{
}

omFormEmailField *omFormEmailField::create(int type, int fieldId)
{
    return byType(type, [&](auto kind) -> omFormEmailField * {
        return new typename decltype(kind)::Class(fieldId);
    });
}

omFormEmailField *omFormEmailField::clone(const omFormEmailField *entry)
{
    if (!entry)
        return nullptr;
    return byType(entry->type, [&](auto kind) -> omFormEmailField * {
        using Class = typename decltype(kind)::Class;
        // The type member alone does not prove the class, so the cast checks it and a mismatch
        // gives null.
        const auto *same = qobject_cast<const Class *>(entry);
        return same ? new Class(*same) : nullptr;
    });
}

omFormEmailField::Ptr omFormEmailField::load(const QJsonObject &json)
{
    int id = -1;
    int type = -1;
    omKeys::read(json, "id", id);
    omKeys::read(json, "t", type);
    // Both keys are required; -1 stands for a missing one, so a stored -1 is refused as well.
    if (id == -1 || type == -1)
        return Ptr();
    Ptr entry(create(type, id));
    if (entry)
        entry->fromJson(json);
    return entry;
}
