/*
 * Maps a stored form type to a new object of the matching class, so a new kind of form needs a
 * case here.
 */
#include "model/forms/omform.h"

#include "core/enums.h"
#include "model/forms/omformbal.h"
#include "model/forms/omformemailnotify.h"
#include "model/forms/omformhtml.h"
#include "model/forms/omformlink.h"
#include "model/forms/omformres.h"
#include "model/forms/omformsms.h"

// The caller owns the returned object and must handle null, the answer for an unlisted type.
omForm *omForm::create(int type, int id, const QString &name, int objId)
{
    switch (type) {
    case Enums::Form_Link: return new omFormLink(id, name, objId);
    case Enums::Form_Result: return new omFormRes(id, name, objId);
    case Enums::Form_Balance: return new omFormBal(id, name, objId);
    // The given objId is dropped, since this form has no object.
    case Enums::Form_Html: return new omFormHtml(id, name);
    case Enums::Form_Sms: return new omFormSMS(id, name, objId);
    case Enums::Form_EmailNotify: return new omFormEmailNotify(id, name, objId);
    }
    return nullptr;
}
