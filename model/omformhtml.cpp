/*
 * Both constructors set the form type; -1 is passed as the object id.
 */
#include "model/omformhtml.h"

#include "core/enums.h"

omFormHtml::omFormHtml()
{
    type = Enums::Form_Html;
}

omFormHtml::omFormHtml(int id, const QString &name)
    : omForm(id, name, -1)
{
    type = Enums::Form_Html;
}
