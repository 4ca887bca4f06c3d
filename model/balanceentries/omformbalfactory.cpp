#include "model/balanceentries/omformbalfield.h"

#include "core/enums.h"
#include "model/balanceentries/omformbalcompositefield.h"
#include "model/balanceentries/omformbalobjfield.h"
#include "model/balanceentries/omformbalradiofield.h"
#include "model/balanceentries/omformbalstringfield.h"
#include "model/forms/omentryfactory.h"

namespace {

struct BalanceKinds;
// A balance filter has no field-link kind; the form reads its own lists.
using Factory = omEntryFactory<omFormBalField, BalanceKinds>;

// The one table from field type to filter kind.
struct BalanceKinds
{
    template <class Visit>
    static omFormBalField *byType(int type, Visit visit)
    {
        switch (type) {
        case Enums::FT_String: return visit(Factory::Kind<omFormBalStringField>());
        case Enums::FT_Radio: return visit(Factory::Kind<omFormBalRadioField>());
        case Enums::FT_Composite: return visit(Factory::Kind<omFormBalCompositeField>());
        case Enums::FT_Object: return visit(Factory::Kind<omFormBalObjField>());
        }
        return nullptr;
    }
};

} // namespace

omFormBalField *omFormBalField::create(int type, int fieldId)
{
    return Factory::create(type, fieldId);
}
