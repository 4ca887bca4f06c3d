/*
 * Both constructors set the form type after the base class is built.
 */
#include "model/omformsms.h"

#include "core/enums.h"

omFormSMS::omFormSMS()
{
    type = Enums::Form_Sms;
}

omFormSMS::omFormSMS(int id, const QString &name, int objId)
    : omForm(id, name, objId)
{
    type = Enums::Form_Sms;
}
