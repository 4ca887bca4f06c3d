/*
 * Works out which columns a list over a link object shows and what each one requests. build walks
 * the link object's fields in order and puts the far object's fields in the place of the in-link
 * that leads to them; addField then makes a hint column or a value column of each. Fields, owners,
 * cells and headers grow together, one entry per column, while ids and refs grow only with columns
 * that request something. markColumn works on the last column, so it has to run right after that
 * column is appended.
 */
#include "runtime/sublists/equalcolumns.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"
#include "runtime/lists/listcells.h"

namespace equalColumns {

namespace {

using listCells::isImageRadio;
using listCells::isPassword;
using listCells::stringWidth;
using listCells::suffixOf;

omField *linkTarget(MainHost *host, const omField *field)
{
    // The type check also guards the cast below, which is valid for object links only.
    if (!host || !field || field->type != Enums::FT_Object)
        return nullptr;
    return omObject::firstValueField(host->objById(static_cast<const omObjLinkField *>(field)->linkedObjectId));
}

QStringList refParts(const QString &ref)
{
    // Empty parts are dropped, so a reference that ends in a separator has no empty last part for
    // throughLink to remove by mistake.
    return ref.split(Str::sepPair(), Qt::SkipEmptyParts);
}

} // namespace

void addColumn(Columns &out, omObject *owner, omField *field, const QString &header, const QString &ref)
{
    out.fields << field;
    out.owners << owner;
    // Taken before the id is appended, so it is the index the id is about to get. A value, a hint
    // and a value column give the cells 0, -1 and 1.
    out.cells << out.ids.size();
    out.headers << header;
    out.ids << field->id;
    out.refs << ref;
}

void addHint(Columns &out, omObject *owner, omField *field)
{
    out.fields << field;
    out.owners << owner;
    out.cells << -1;
    out.headers << field->name;
}

// Width and picture of the column just added.
void markColumn(MainHost *host, Columns &out, omObject *owner)
{
    const int column = out.fields.size() - 1;
    omField *field = out.fields.at(column);
    if (stringWidth(field) != 0) {
        out.widths.insert(column, stringWidth(field));
    } else if (field->type == Enums::FT_Object) {
        // A link without a width of its own takes the width or picture style of the linked
        // object's first value field.
        omField *target = linkTarget(host, field);
        if (stringWidth(target) != 0)
            out.widths.insert(column, stringWidth(target));
        else if (isImageRadio(target))
            out.images.insert(column, field->name);
    } else if (isImageRadio(field)) {
        out.images.insert(column, field->name);
    } else if (field->type == Enums::FT_FieldLink && host && isImageRadio(host->fieldByPath(owner, field))) {
        out.images.insert(column, field->name);
    }
}

// One field of `owner` as a column whose reference `ref` makes; false when it
// gives none.
bool addField(MainHost *host, Columns &out, omObject *owner, omField *field, const QString &ref)
{
    if (field->type == Enums::FT_Hint) {
        addHint(out, owner, field);
        return true;
    }
    // A password is never shown in a list; a field without a reference would
    // shift every later cell of the answer.
    if (isPassword(field) || ref.isEmpty())
        return false;
    const QString header = headerText(host, owner, field);
    if (header.isEmpty())
        return false;
    addColumn(out, owner, field, header, ref);
    markColumn(host, out, owner);
    return true;
}

QString throughLink(const QString &linkRef, const QString &tail)
{
    // Link parts A, B and tail parts C, D give A, C, D: the tail replaces the link's own last
    // part.
    QStringList parts = refParts(linkRef);
    if (!parts.isEmpty())
        parts.removeLast();
    parts << refParts(tail);
    return parts.join(Str::sepPair());
}

QString headerText(MainHost *host, omObject *owner, omField *field, omField **shown)
{
    omField *target = field;
    if (field->type == Enums::FT_FieldLink) {
        target = host ? host->fieldByPath(owner, field) : nullptr;
        if (shown)
            *shown = target;
        if (!target)
            return QString();
    }
    const QString suffix = suffixOf(target);
    // The name is the field's own even for a field link; only the suffix comes from what it
    // resolves to.
    return suffix.isEmpty() ? field->name : field->name + QLatin1Char('\n') + suffix;
}

Columns build(MainHost *host, omObject *link, int mainObjId, omObject *far, int farId)
{
    Columns out;
    if (!host || !link)
        return out;
    for (omField *field : link->fields) {
        if (!field || !omField::isValueType(field->type))
            continue;
        if (omField::isInLink(field)) {
            // Skipping a hidden in-link also drops all the far object's fields that would have
            // come through it.
            if (static_cast<omObjLinkField *>(field)->linkedObjectId == mainObjId || field->display != 1)
                continue;
            const QString linkRef = host->columnRef(link, field, QString());
            if (farId == 0) {
                // Project items: the in-link's own cell holds the item id.
                addColumn(out, link, field, field->name, linkRef);
                continue;
            }
            if (!far)
                continue;
            for (omField *farField : far->fields) {
                if (!farField || !omField::isValueType(farField->type) || farField->display != 1)
                    continue;
                const QString farRef = host->columnRef(far, farField, QString());
                // An empty far reference has to stay empty: throughLink would still return the
                // link's leading parts, and addField would take them for a usable reference.
                addField(host, out, far, farField, farRef.isEmpty() ? QString() : throughLink(linkRef, farRef));
            }
            continue;
        }
        // The link object's hints pass whatever their display value, whereas the far object's
        // hints above need display 1.
        if (field->type != Enums::FT_Hint && field->display != 1)
            continue;
        addField(host, out, link, field, host->columnRef(link, field, QString()));
    }
    return out;
}

} // namespace equalColumns
