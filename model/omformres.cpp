/*
 * Both constructors set the form type after the base class is built.
 */
#include "model/omformres.h"

#include "core/enums.h"

omFormRes::omFormRes()
{
    type = Enums::Form_Result;
}

omFormRes::omFormRes(int id, const QString &name, int objId)
    : omForm(id, name, objId)
{
    type = Enums::Form_Result;
}
