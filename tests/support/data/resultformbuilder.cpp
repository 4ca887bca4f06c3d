/*
 * Creates result forms and fills them from the outside in: a form first, then its result fields
 * and post calculations, then the calculations of a field. Each method appends to its parent and
 * returns a plain pointer for further changes, while ownership stays with the builder or the
 * parent's list.
 */
#include "tests/support/data/resultformbuilder.h"

#include "tests/support/fakehost.h"

omFormRes *ResultFormBuilder::form(int id, int objId, int resultType, const QString &condition)
{
    // The host gets only a plain pointer, so the builder must live as long as the host uses the
    // form.
    forms.push_back(std::make_unique<omFormRes>(id, QStringLiteral("Form%1").arg(id), objId));
    omFormRes *made = forms.back().get();
    made->resultType = resultType;
    made->condition = condition;
    host.forms.insert(id, made);
    return made;
}

omFormResResField *ResultFormBuilder::resultField(omFormRes *form, const QString &name,
                                                  int decimals, int total, bool inList)
{
    omFormResResField::Ptr field(new omFormResResField);
    // Ids follow the position: the first field gets 2, the second 3. The size is read before the
    // field is appended.
    field->id = form->resultFields.size() + 2;
    field->name = name;
    field->decimals = decimals;
    field->total = total;
    field->inList = inList;
    form->resultFields << field;
    return field.data();
}

omFormResResFieldCalc *ResultFormBuilder::calc(omFormResResField *field, int objId,
                                               int linkFieldId, int sumFieldId, bool plus,
                                               const QString &condition,
                                               const QString &dateField)
{
    omFormResResFieldCalc::Ptr made(new omFormResResFieldCalc);
    made->objId = objId;
    made->linkFieldId = linkFieldId;
    made->sumFieldId = sumFieldId;
    made->plus = plus;
    made->condition = condition;
    made->dateField = dateField;
    // Calculations add up in the list, so one result field can have several.
    field->calcs << made;
    return made.data();
}

omFormResPostCalc *ResultFormBuilder::postCalc(omFormRes *form, const QString &name,
                                               const QString &formula, int decimals, int total)
{
    omFormResPostCalc::Ptr made(new omFormResPostCalc);
    // Numbered apart from the result fields, starting at 1.
    made->id = form->postCalcs.size() + 1;
    made->name = name;
    made->formula = formula;
    made->decimals = decimals;
    made->total = total;
    form->postCalcs << made;
    return made.data();
}
