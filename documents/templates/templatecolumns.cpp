/*
 * Reads a form's entries and looks up their fields in the object by id, giving layouts plain lists
 * of columns, filters, totals and headers. Three templates do the shared work for link, result and
 * balance forms, and the public functions choose the entries and the test for a total. Nothing is
 * stored between calls. Columns and filters point at the model's own fields, so the lists must not
 * outlive them.
 */
#include "documents/templates/templatecolumns.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "model/fields/omfield.h"
#include "model/forms/omformbal.h"
#include "model/forms/omformchild.h"
#include "model/forms/omformlink.h"
#include "model/forms/omformres.h"
#include "model/linkentries/omformlinkcalcfield.h"
#include "model/linkentries/omformlinknumberfield.h"
#include "model/omobject.h"
#include "model/resultentries/omformrescalcfield.h"
#include "model/resultentries/omformresnumberfield.h"

namespace templateColumns {

namespace {

// The base entry has no total flag to read here, so the two kinds that carry one are tried in
// turn, and any other kind counts as having none.
bool linkTotalSet(const omFormLinkField *entry)
{
    if (const auto *number = dynamic_cast<const omFormLinkNumberField *>(entry))
        return number->total;
    if (const auto *calc = dynamic_cast<const omFormLinkCalcField *>(entry))
        return calc->total;
    return false;
}

bool resultTotalSet(const omFormResField *entry)
{
    if (const auto *number = dynamic_cast<const omFormResNumberField *>(entry))
        return number->numbers.total != 0;
    if (const auto *calc = dynamic_cast<const omFormResCalcField *>(entry))
        return calc->numbers.total != 0;
    return false;
}

// The object's fields of the entries, in the entries' order.
template <class Entries>
QList<omField *> fieldsOf(const omObject *object, const Entries &entries)
{
    QList<omField *> fields;
    for (const auto &entry : entries)
        if (omField *field = omObject::fieldById(object, entry->id))
            fields << field;
    return fields;
}

// An entry whose filter value is 0 is skipped without a lookup.
template <class Entries>
QList<filter> filtersOf(const omObject *object, const Entries &entries)
{
    QList<filter> filters;
    for (const auto &entry : entries) {
        const omField *field = entry->filter != 0 ? omObject::fieldById(object, entry->id) : nullptr;
        if (field)
            filters << filter{entry->type, field};
    }
    return filters;
}

// The test is passed in because link and result entries keep their totals in different places.
// Names are copied, so a total does not depend on the field afterwards.
template <class Entries, class TotalSet>
QList<total> totalsOf(const omObject *object, const Entries &entries, TotalSet totalSet)
{
    QList<total> totals;
    for (const auto &entry : entries) {
        const omField *field = totalSet(entry.data()) ? omObject::fieldById(object, entry->id) : nullptr;
        if (field)
            totals << total{field->name, field->fullName()};
    }
    return totals;
}

// Matches the two kinds linkTotalSet() and resultTotalSet() can recognise. A further type needs a
// cast there as well, or its total is never found.
const QList<int> totalTypes{Enums::FT_Number, Enums::FT_Calc};

} // namespace

block childBlock(MainHost *host, const omFormLink *form, const omFormChild &child)
{
    block found;
    if (!host || !form)
        return found;
    // A link object is looked up with the smaller id first: objects 7 and 3 are asked for as 3 and
    // 7, whichever side the form is on.
    if (child.relation == 1)
        found.object = host->objById(child.childObjId);
    else if (child.relation == 2)
        found.object = host->linkObjBetween(qMin(form->objId, child.childObjId), qMax(form->objId, child.childObjId));
    if (!found.object)
        return found;
    // qAsConst keeps the loop from detaching, and so copying, the shared list.
    for (omField *field : qAsConst(found.object->fields)) {
        if (field->type == Enums::FT_Label || field->display != 1)
            continue;
        if (child.relation == 1 && omField::isInLink(field))
            continue;
        found.columns << field;
    }
    return found;
}

QList<omField *> linkColumns(const omObject *object, const omFormLink *form)
{
    return form ? fieldsOf(object, form->fields) : QList<omField *>();
}

QList<filter> linkFilters(const omObject *object, const omFormLink *form)
{
    return form ? filtersOf(object, form->fields) : QList<filter>();
}

QList<total> linkTotals(const omObject *object, const omFormLink *form)
{
    return totalsOf(object, omFormLink::fieldsOfTypes(form, totalTypes), linkTotalSet);
}

QList<omField *> resultColumns(const omObject *object, const omFormRes *form)
{
    return form ? fieldsOf(object, form->fields) : QList<omField *>();
}

QList<filter> resultFilters(const omObject *object, const omFormRes *form)
{
    return form ? filtersOf(object, form->fields) : QList<filter>();
}

QList<total> resultTotals(const omObject *object, const omFormRes *form)
{
    QList<total> totals = totalsOf(object, omFormRes::fieldsOfTypes(form, totalTypes), resultTotalSet);
    if (!form)
        return totals;
    // Result fields belong to the form and bring their own names, so no object field is looked up
    // and none can be missing.
    for (const omFormResResField::Ptr &result : form->resultFields)
        if (result->total != 0)
            totals << total{result->name, result->fullName()};
    return totals;
}

// The order here is the column order. With the operation hidden and the balance shown, honouring
// visibility gives four headers before the additional ones; without it there are five.
QStringList balanceHeaders(const omFormBal *form, bool honourVisibility)
{
    QStringList headers;
    if (!form)
        return headers;
    if (form->operationVisible || !honourVisibility)
        headers << form->operationCaption;
    headers << form->dateCaption << form->incomeCaption << form->expenseCaption;
    if (form->balanceVisible || !honourVisibility)
        headers << form->balanceCaption;
    for (const omFormBalExtraField::Ptr &extra : form->extraFields)
        headers << extra->header;
    return headers;
}

QList<filter> balanceFilters(const omObject *object, const omFormBal *form)
{
    return form ? filtersOf(object, form->filterFields) : QList<filter>();
}

} // namespace templateColumns
