#include "model/operations/omoperation.h"

#include "core/enums.h"
#include "model/operations/omoperationcase.h"
#include "model/operations/omoperationdadatainn.h"
#include "model/operations/omoperationdocument.h"
#include "model/operations/omoperationprevrecdata.h"
#include "model/operations/omoperationrunmacro.h"
#include "model/operations/omoperationsetvalue.h"
#include "model/operations/omoperationurlencode.h"

namespace {

template <class T>
struct Kind
{
    using Class = T;
};

// The one table from type code to operation class, shared by create and clone.
template <class Visit>
omOperation *byType(int type, Visit visit)
{
    switch (type) {
    case Enums::Macro_SetValue: return visit(Kind<omOperationSetValue>());
    case Enums::Macro_RunMacro: return visit(Kind<omOperationRunMacro>());
    case Enums::Macro_Document: return visit(Kind<omOperationDocument>());
    case Enums::Macro_Declension: return visit(Kind<omOperationCase>());
    case Enums::Macro_CompanyData: return visit(Kind<omOperationDadataINN>());
    case Enums::Macro_PrevValue: return visit(Kind<omOperationPrevRecData>());
    case Enums::Macro_UrlEncode: return visit(Kind<omOperationUrlEncode>());
    }
    return nullptr;
}

} // namespace

omOperation *omOperation::create(int type)
{
    return byType(type, [](auto kind) -> omOperation * {
        return new typename decltype(kind)::Class;
    });
}

omOperation *omOperation::clone(const omOperation *other)
{
    if (!other)
        return nullptr;
    // The type code chooses the class; a type that disagrees with the dynamic
    // class would slice, so it counts as unknown.
    return byType(other->type, [&](auto kind) -> omOperation * {
        using Class = typename decltype(kind)::Class;
        const Class *typed = dynamic_cast<const Class *>(other);
        return typed ? new Class(*typed) : nullptr;
    });
}
