#include "runtime/sublists/subcolumns.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"
#include "runtime/lists/listcells.h"

namespace subColumns {

equalColumns::Columns build(MainHost *host, omObject *child, int formObjId)
{
    equalColumns::Columns out;
    if (!host || !child)
        return out;
    for (omField *field : child->fields) {
        if (!field || !omField::isValueType(field->type))
            continue;
        if (field->type == Enums::FT_Hint) {
            equalColumns::addHint(out, child, field);
            continue;
        }
        if (omField::isInLink(field)) {
            const int linkedId = static_cast<omObjLinkField *>(field)->linkedObjectId;
            if (linkedId == formObjId || field->display != 1)
                continue;
            omObject *linked = host->objById(linkedId);
            omField *shown = omObject::firstValueField(linked);
            if (!shown || listCells::isPassword(shown))
                continue;
            const QString linkRef = host->columnRef(child, field, QString());
            const QString shownRef = host->columnRef(linked, shown, QString());
            if (linkRef.isEmpty() || shownRef.isEmpty())
                continue;
            equalColumns::addColumn(out, linked, shown, linked->name, equalColumns::throughLink(linkRef, shownRef));
            equalColumns::markColumn(host, out, linked);
            continue;
        }
        if (field->display != 1)
            continue;
        equalColumns::addField(host, out, child, field, host->columnRef(child, field, QString()));
    }
    return out;
}

} // namespace subColumns
