/*
 * Both constructors set the form type in their bodies, after the base class is built.
 */
#include "model/omformemailnotify.h"

#include "core/enums.h"

omFormEmailNotify::omFormEmailNotify()
{
    type = Enums::Form_EmailNotify;
}

omFormEmailNotify::omFormEmailNotify(int id, const QString &name, int objId)
    : omForm(id, name, objId)
{
    type = Enums::Form_EmailNotify;
}
