// The rows of the entry views of link, result, balance and e-mail
// notification forms, and of a link form's child objects.
#include "designer/structure/propertyrows.h"

#include "core/enums.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/structure/propertyrowlist.h"
#include "model/emailentries/omformemailfield.h"
#include "model/balanceentries/omformbalfield.h"
#include "model/balanceentries/omformbalobjfield.h"
#include "model/balanceentries/omformbalradiofield.h"
#include "model/balanceentries/omformbalstringfield.h"
#include "model/emailentries/omformemailobjfield.h"
#include "model/emailentries/omformemailradiofield.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omform.h"
#include "model/forms/omformchild.h"
#include "model/linkentries/omformlinkcalcfield.h"
#include "model/linkentries/omformlinkcombifield.h"
#include "model/linkentries/omformlinkcompositefield.h"
#include "model/linkentries/omformlinkdatefield.h"
#include "model/linkentries/omformlinkflinkfield.h"
#include "model/linkentries/omformlinknumberfield.h"
#include "model/linkentries/omformlinkobjfield.h"
#include "model/linkentries/omformlinkradiofield.h"
#include "model/linkentries/omformlinkstringfield.h"
#include "model/resultentries/omformrescalcfield.h"
#include "model/resultentries/omformrescombifield.h"
#include "model/resultentries/omformresflinkfield.h"
#include "model/resultentries/omformresnumberfield.h"
#include "model/resultentries/omformresobjfield.h"
#include "model/resultentries/omformresradiofield.h"
#include "model/omobject.h"

namespace {
// Adds the number conditions, which number and calculated entries of link and result forms share.
struct Rows : PropertyRowList {
    void conditions(int placement, const omFormLinkNumberFilter &f)
    {
        // Placement 0 hides the conditions even when signs are set, so callers pass the entry's
        // placement along without testing it.
        if (placement == 0)
            return;
        // A sign of -1 means that the condition is not set. The two are tested separately, so
        // "Condition2" can appear without "Condition1". Operator text and number are joined with
        // no space.
        if (f.firstSign != -1)
            add(trText(QStringLiteral("Condition")) + QLatin1Char('1'),
                Enums::compareOpText(f.firstSign) + QString::number(f.firstValue));
        if (f.secondSign != -1)
            add(trText(QStringLiteral("Condition")) + QLatin1Char('2'),
                Enums::compareOpText(f.secondSign) + QString::number(f.secondValue));
    }
};

// The entry's type code picks the case and this cast confirms the class. It gives null on a
// mismatch, so the callers test the result before they read fields of the subclass. The pointer is
// the same entry, not a copy.
template <class T, class E>
const T *as(const E *entry)
{
    return dynamic_cast<const T *>(entry);
}

// Empty for the id -1, for an absent lookup function and for an id that is not found; the caller
// decides whether to show the blank or "(unknown)".
QString objectName(const propertyRows::Lookups &look, int id)
{
    const omObject *object = id != -1 && look.objById ? look.objById(id) : nullptr;
    return object ? object->fullName() : QString();
}

// The object or, failing that, the form with the id; "(unknown)" for neither.
QString gotoName(const propertyRows::Lookups &look, int id)
{
    // Objects are asked first, so an id known to both lookups shows the object's name. An absent
    // lookup function counts as not found.
    if (const omObject *object = look.objById ? look.objById(id) : nullptr)
        return object->fullName();
    if (const omForm *form = look.formById ? look.formById(id) : nullptr)
        return form->fullName();
    return trText(QStringLiteral("(unknown)"));
}

// The source of an object link field of the form's object.
void sourceRow(Rows &r, omObject *object, int fieldId, const propertyRows::Lookups &look)
{
    // A null object, or a field that is not an object link, ends here without a row. The null
    // object is passed on purpose for the inner entry of a field link.
    const auto *link = object ? dynamic_cast<const omObjLinkField *>(object->field(fieldId)) : nullptr;
    if (!link)
        return;
    const QString name = objectName(look, link->linkedObjectId);
    // The row keeps the linked id as its target even when the name could not be found.
    r.add(trText(QStringLiteral("Source")), name.isEmpty() ? trText(QStringLiteral("(unknown)")) : name,
        PropertyRow::Goto, link->linkedObjectId);
}

// Adds the rows that depend on the entry's type; the order of the calls is the order of the rows.
// Each case places its own filter row, since its position differs between types. Types without a
// case add nothing.
void linkEntryRows(Rows &r, const omFormLinkField *entry, omObject *object, const propertyRows::Lookups &look)
{
    if (!entry)
        return;
    switch (entry->type) {
    case Enums::FT_String:
        if (const auto *e = as<omFormLinkStringField>(entry))
            r.add(trText(QStringLiteral("Initial")), e->initial);
        r.filter(entry->filter);
        break;
    case Enums::FT_Number:
        if (const auto *e = as<omFormLinkNumberField>(entry)) {
            // The row appears only when the total is on, which is why the text is asked for with a
            // constant true.
            if (e->total)
                r.add(trText(QStringLiteral("Total")), Enums::yesNoText(true, true));
            // Shows the child object and its summed field, as in "Orders.Amount". A side that is
            // not found stays empty but the dot remains, so a missing field gives "Orders.".
            if (e->childObjId != -1) {
                const omObject *sum = look.objById ? look.objById(e->childObjId) : nullptr;
                const omField *field = sum ? sum->field(e->childFieldId) : nullptr;
                r.add(trText(QStringLiteral("Sum by")), (sum ? sum->fullName() : QString()) + QLatin1Char('.')
                                    + (field ? field->fullName() : QString()));
            }
            r.filter(entry->filter);
            r.conditions(entry->filter, e->numberFilter);
        }
        break;
    case Enums::FT_Calc:
        if (const auto *e = as<omFormLinkCalcField>(entry)) {
            if (e->total)
                r.add(trText(QStringLiteral("Total")), Enums::yesNoText(true, true));
            r.filter(entry->filter);
            r.conditions(entry->filter, e->numberFilter);
        }
        break;
    case Enums::FT_Date:
        r.filter(entry->filter);
        if (const auto *e = as<omFormLinkDateField>(entry))
            if (entry->filter != 0) {
                // The bounds belong to the filter and show only with a placement other than 0: a
                // header without text, then two rows indented by 9 beneath it.
                r.add(trText(QStringLiteral("Initial bounds")), QString(), PropertyRow::Header);
                r.add(
                    trText(QStringLiteral("lowerW")), propertyRows::dateBound(e->lowerDays), PropertyRow::Value, -1, 9);
                r.add(
                    trText(QStringLiteral("upperW")), propertyRows::dateBound(e->upperDays), PropertyRow::Value, -1, 9);
            }
        break;
    case Enums::FT_Radio:
        r.filter(entry->filter);
        if (const auto *e = as<omFormLinkRadioField>(entry))
            r.add(trText(QStringLiteral("Filter initial")), e->filterInitial);
        break;
    case Enums::FT_Composite:
        r.filter(entry->filter);
        if (const auto *e = as<omFormLinkCompositeField>(entry)) {
            // An id that is set but not found still gets its row, with an empty name.
            if (e->childObjId != -1)
                r.add(trText(QStringLiteral("Child object")), objectName(look, e->childObjId));
            r.add(trText(QStringLiteral("List formula")), e->formula, PropertyRow::Box);
            r.add(trText(QStringLiteral("Add. formula")), e->postFormula);
        }
        break;
    case Enums::FT_Object:
        if (const auto *e = as<omFormLinkObjField>(entry)) {
            // The entry's id is also the id of the field in the form's object, which is how the
            // link behind it is found.
            sourceRow(r, object, entry->id, look);
            if (e->gotoTarget != -1)
                r.add(trText(QStringLiteral("Go to")), gotoName(look, e->gotoTarget));
            // Two rows can carry the caption "Initial value": this one, shown whatever the filter
            // placement, and the filter's own below, which needs a placement other than 0 and a
            // text.
            if (!e->initial.isEmpty())
                r.add(trText(QStringLiteral("Initial value")), e->initial);
            r.filter(entry->filter);
            if (entry->filter != 0 && !e->filterInitial.isEmpty())
                r.add(trText(QStringLiteral("Initial value")), e->filterInitial);
        }
        break;
    case Enums::FT_Combi:
        r.filter(entry->filter);
        if (const auto *e = as<omFormLinkCombiField>(entry)) {
            // AND or OR matters only to a filter, so it is left out at placement 0; the initial
            // filter value below is added either way.
            if (entry->filter != 0)
                r.add(trText(QStringLiteral("Condition")),
                    e->logicAnd ? trText(QStringLiteral("logical AND")) : trText(QStringLiteral("logical OR")));
            r.add(trText(QStringLiteral("Filter initial")), e->filterInitial);
        }
        break;
    case Enums::FT_File:
        r.filter(entry->filter);
        break;
    case Enums::FT_FieldLink:
        // The inner entry gets its rows from this same function, and a null one adds nothing. The
        // object is passed as null, so an inner object link shows its other rows but no "Source".
        if (const auto *e = as<omFormLinkFLinkField>(entry))
            linkEntryRows(r, e->inner().data(), nullptr, look);
        break;
    default:
        break;
    }
}

// The counterpart of linkEntryRows for result forms. It works the same way, but strings, dates and
// composites show only their filter row.
void resultEntryRows(Rows &r, const omFormResField *entry, omObject *object, const propertyRows::Lookups &look)
{
    if (!entry)
        return;
    switch (entry->type) {
    case Enums::FT_String:
    case Enums::FT_Date:
    case Enums::FT_Composite:
        r.filter(entry->filter);
        break;
    case Enums::FT_Number:
    case Enums::FT_Calc: {
        // Number and calculated entries are different classes that each hold a numbers member; the
        // pointer lets them share the code below. If neither cast fits it stays null, and only the
        // filter row is added.
        const omFormResNumbers *numbers = nullptr;
        if (const auto *e = as<omFormResNumberField>(entry))
            numbers = &e->numbers;
        else if (const auto *c = as<omFormResCalcField>(entry))
            numbers = &c->numbers;
        if (numbers && numbers->total)
            r.add(trText(QStringLiteral("Total")), Enums::yesNoText(true, true));
        r.filter(entry->filter);
        if (numbers)
            r.conditions(entry->filter, numbers->numberFilter);
        break;
    }
    case Enums::FT_Radio:
        r.filter(entry->filter);
        if (const auto *e = as<omFormResRadioField>(entry))
            r.add(trText(QStringLiteral("Filter initial")), e->filterInitial);
        break;
    case Enums::FT_Combi:
        r.filter(entry->filter);
        if (const auto *e = as<omFormResCombiField>(entry))
            r.add(trText(QStringLiteral("Filter initial")), e->filterInitial);
        break;
    case Enums::FT_Object:
        if (const auto *e = as<omFormResObjField>(entry)) {
            sourceRow(r, object, entry->id, look);
            if (e->gotoTarget != -1)
                r.add(trText(QStringLiteral("Go to")), gotoName(look, e->gotoTarget));
            r.filter(entry->filter);
            if (entry->filter != 0 && !e->filterInitial.isEmpty())
                r.add(trText(QStringLiteral("Initial value")), e->filterInitial);
        }
        break;
    case Enums::FT_FieldLink:
        // As in linkEntryRows, the inner entry runs through the same function with a null object
        // and so gets no "Source" row.
        if (const auto *e = as<omFormResFLinkField>(entry))
            resultEntryRows(r, e->inner().data(), nullptr, look);
        break;
    default:
        break;
    }
}

// The entry must not be null; emailFieldView checks that before the call. Numbers, dates and other
// types without a case add no rows of their own.
void emailEntryRows(Rows &r, const omFormEmailField *entry, const propertyRows::Lookups &look)
{
    switch (entry->type) {
    case Enums::FT_String:
        r.filter(entry->filter);
        break;
    case Enums::FT_Radio:
        r.filter(entry->filter);
        if (const auto *e = as<omFormEmailRadioField>(entry))
            r.add(trText(QStringLiteral("Filter initial")), e->filterInitial);
        break;
    case Enums::FT_Object:
        if (const auto *e = as<omFormEmailObjField>(entry)) {
            if (e->gotoTarget != -1)
                r.add(trText(QStringLiteral("Go to")), gotoName(look, e->gotoTarget));
            if (!e->initial.isEmpty())
                r.add(trText(QStringLiteral("Initial value")), e->initial);
            r.filter(entry->filter);
            if (entry->filter != 0 && !e->filterInitial.isEmpty())
                r.add(trText(QStringLiteral("Initial value")), e->filterInitial);
        }
        break;
    default:
        break;
    }
}

// True for a field link whose path ends at a composite field, so that the views can treat it like
// the composite itself. Without a path lookup, or when the path leads nowhere, the answer is
// false.
bool linksToComposite(omObject *object, omField *field, const propertyRows::Lookups &look)
{
    if (!field || field->type != Enums::FT_FieldLink || !look.fieldByPath)
        return false;
    const omField *target = look.fieldByPath(object, field);
    return target && target->type == Enums::FT_Composite;
}

// Starts a view with the field's short name, where fieldSummary shows the full one.
Rows head(const omField *field)
{
    Rows r;
    r.add(trText(QStringLiteral("Name")), field->name);
    return r;
}
} // namespace

namespace propertyRows {

// Turns a stored bound into words: "-1", "0" and "1" become yesterday, today and tomorrow, and an
// empty bound becomes "no". Everything else comes back unchanged, so "7" stays "7". The comparison
// is by text, not by number, so "01" is not taken for tomorrow.
QString dateBound(const QString &bound)
{
    if (bound == QLatin1String("-1"))
        return trText(QStringLiteral("yesterday"));
    if (bound == QLatin1String("0"))
        return trText(QStringLiteral("today"));
    if (bound == QLatin1String("1"))
        return trText(QStringLiteral("tomorrow"));
    if (bound.isEmpty())
        return trText(QStringLiteral("no"));
    return bound;
}

// A missing entry or field yields a result without rows, not an error. The object may be null,
// which costs an object link its "Source" row.
PropertyRows linkFieldView(const omFormLinkField *entry, omObject *object, omField *field, const Lookups &look)
{
    PropertyRows result;
    if (!entry || !field)
        return result;
    Rows r = head(field);
    r.add(trText(QStringLiteral("In list")), Enums::showHideText(entry->inList));
    linkEntryRows(r, entry, object, look);
    result.rows = r.rows;
    // Composites go without the spacer, whether the field is one itself or reaches one through a
    // field link. The type is tested first, so the path lookup is skipped for a direct composite.
    result.spacer = field->type != Enums::FT_Composite && !linksToComposite(object, field, look);
    return result;
}

// Built like linkFieldView, except that the spacer keeps the default of PropertyRows whatever the
// field's type.
PropertyRows resultFieldView(const omFormResField *entry, omObject *object, omField *field, const Lookups &look)
{
    PropertyRows result;
    if (!entry || !field)
        return result;
    Rows r = head(field);
    r.add(trText(QStringLiteral("In list")), Enums::showHideText(entry->inList));
    resultEntryRows(r, entry, object, look);
    result.rows = r.rows;
    return result;
}

PropertyRows emailFieldView(const omFormEmailField *entry, omObject *object, omField *field, const Lookups &look)
{
    PropertyRows result;
    if (!entry || !field)
        return result;
    Rows r = head(field);
    emailEntryRows(r, entry, look);
    result.rows = r.rows;
    // Only a field link that ends at a composite switches the spacer off here.
    result.spacer = !linksToComposite(object, field, look);
    return result;
}

PropertyRows balFilterView(const omFormBalField *entry, const omField *field)
{
    PropertyRows result;
    if (!entry || !field)
        return result;
    Rows r = head(field);
    r.filter(entry->filter);
    // The class of the entry alone decides here, with no switch on a type code. At most one branch
    // adds a row, even for an empty value; other classes show just the name and the filter.
    if (const auto *e = as<omFormBalStringField>(entry))
        r.add(trText(QStringLiteral("Initial value")), e->filterInitial);
    else if (const auto *e = as<omFormBalRadioField>(entry))
        r.add(trText(QStringLiteral("Initial value")), e->filterInitial);
    else if (const auto *e = as<omFormBalObjField>(entry))
        r.add(trText(QStringLiteral("Initial value")), e->filterInitial);
    result.rows = r.rows;
    return result;
}

PropertyRows childView(const omFormChild *child, const Lookups &look)
{
    PropertyRows result;
    if (!child)
        return result;
    Rows r;
    r.add(trText(QStringLiteral("Name")), child->name);
    // The id 0 stands for no single object and is never looked up; it shows the general
    // objects-and-forms text instead.
    const QString object = child->childObjId == 0 ? Str::objectsAndForms() : objectName(look, child->childObjId);
    r.add(trText(QStringLiteral("Object")), object, PropertyRow::Goto, child->childObjId);
    r.add(trText(QStringLiteral("Relation")), Enums::childLinkKindName(child->relation));
    r.add(trText(QStringLiteral("Control")),
        child->managed ? trText(QStringLiteral("allowed")) : trText(QStringLiteral("forbidden")));
    QString target;
    // The row is added in any case and stays blank for -1. Forms are tried before objects, the
    // reverse of gotoName, so an id known to both shows the form. An id known to neither leaves a
    // blank, not "(unknown)".
    if (child->openTarget != -1) {
        if (const omForm *form = look.formById ? look.formById(child->openTarget) : nullptr)
            target = form->fullName();
        else
            target = objectName(look, child->openTarget);
    }
    r.add(trText(QStringLiteral("Go to")), target);
    result.rows = r.rows;
    return result;
}

} // namespace propertyRows
