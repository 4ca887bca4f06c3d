/*
 * Turns a field type into the matching e-mail entry class. Creating, cloning and loading all go
 * through one factory that takes its kinds from a single table, so a new kind needs one more case
 * there to be known to all three.
 */
#include "model/emailentries/omformemailfield.h"

#include "core/enums.h"
#include "model/emailentries/omformemailcompositefield.h"
#include "model/emailentries/omformemaildatefield.h"
#include "model/emailentries/omformemailnumberfield.h"
#include "model/emailentries/omformemailobjfield.h"
#include "model/emailentries/omformemailradiofield.h"
#include "model/emailentries/omformemailstringfield.h"
#include "model/emailentries/omformemailtimefield.h"
#include "model/forms/omentryfactory.h"

namespace {

// Declared ahead because Factory names it as a template argument, while its own body needs
// Factory::Kind.
struct EmailKinds;
// The e-mail form has no field-link entry.
using Factory = omEntryFactory<omFormEmailField, EmailKinds>;

// The one table from field type to entry kind.
struct EmailKinds
{
    // The visitor receives a tag object that carries the entry class as a type, so the operation
    // is chosen by the caller and the class by the switch.
    template <class Visit>
    static omFormEmailField *byType(int type, Visit visit)
    {
        switch (type) {
        case Enums::FT_String: return visit(Factory::Kind<omFormEmailStringField>());
        case Enums::FT_Number: return visit(Factory::Kind<omFormEmailNumberField>());
        case Enums::FT_Date: return visit(Factory::Kind<omFormEmailDateField>());
        case Enums::FT_Time: return visit(Factory::Kind<omFormEmailTimeField>());
        case Enums::FT_Radio: return visit(Factory::Kind<omFormEmailRadioField>());
        case Enums::FT_Composite: return visit(Factory::Kind<omFormEmailCompositeField>());
        case Enums::FT_Object: return visit(Factory::Kind<omFormEmailObjField>());
        }
        // Reached for a type without a case, such as 4; the visitor is then not called and nothing
        // is allocated.
        return nullptr;
    }
};

} // namespace

omFormEmailField *omFormEmailField::create(int type, int fieldId)
{
    return Factory::create(type, fieldId);
}

omFormEmailField *omFormEmailField::clone(const omFormEmailField *entry)
{
    return Factory::clone(entry);
}

omFormEmailField::Ptr omFormEmailField::load(const QJsonObject &json)
{
    return Factory::load(json);
}
