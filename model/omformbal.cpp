/*
 * Marks a form as a balance sheet by setting its type in both constructors.
 */
#include "model/omformbal.h"

#include "core/enums.h"

omFormBal::omFormBal()
{
    type = Enums::Form_Balance;
}

omFormBal::omFormBal(int id, const QString &name, int objId)
    : omForm(id, name, objId)
{
    type = Enums::Form_Balance;
}
