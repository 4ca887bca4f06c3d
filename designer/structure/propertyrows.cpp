// The rows of the field summary.
#include "designer/structure/propertyrows.h"

#include "core/enums.h"
#include "core/trtext.h"
#include "designer/forms/formtabs.h"
#include "designer/structure/propertyrowlist.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omcombifield.h"
#include "model/fields/omcompositefield.h"
#include "model/fields/omconditionfield.h"
#include "model/fields/omdatefield.h"
#include "model/fields/omexecfield.h"
#include "model/fields/omfield.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omgroupfield.h"
#include "model/fields/omhintfield.h"
#include "model/fields/omlabelfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/ompaintfield.h"
#include "model/fields/omperiodfield.h"
#include "model/fields/omradiofield.h"
#include "model/fields/omsmsfield.h"
#include "model/fields/omstringfield.h"
#include "model/fields/omtextfield.h"
#include "model/fields/omtimefield.h"
#include "model/omobject.h"

#include <QColor>

namespace {
QString unknown()
{
    return trText(QStringLiteral("(unknown)"));
}

// Empty for a null object, for the id -1 and for an id that the object does not have.
QString fieldName(const omObject *object, int fieldId)
{
    const omField *field = object && fieldId != -1 ? object->field(fieldId) : nullptr;
    return field ? field->fullName() : QString();
}

// For references that should be seen even when broken. The test is on the name, so a field with an
// empty full name reads as "(unknown)" too.
QString fieldNameOrUnknown(const omObject *object, int fieldId)
{
    const QString name = fieldName(object, fieldId);
    return name.isEmpty() ? unknown() : name;
}

// Adds the rows that several field types share. An empty copy source or empty parameters leave no
// trace, while a line count is always shown.
struct Builder : PropertyRowList {
    void copyOf(const QString &copy)
    {
        if (!copy.isEmpty())
            add(trText(QStringLiteral("Copy of")), copy);
    }
    void lineCount(int count)
    {
        // 0 stands for an automatic height and gets a text of its own; 5 shows as "5".
        add(trText(QStringLiteral("Line count")),
            count == 0 ? trText(QStringLiteral("(0 - auto)")) : QString::number(count));
    }
    void parameters(const QString &out, const QString &in)
    {
        // The header is added only if at least one direction has a text, so it never stands
        // without a row beneath it.
        if (out.isEmpty() && in.isEmpty())
            return;
        add(trText(QStringLiteral("Parameters")), QString(), PropertyRow::Header);
        if (!out.isEmpty())
            add(trText(QStringLiteral("Passed")), out);
        if (!in.isEmpty())
            add(trText(QStringLiteral("Received")), in);
    }
};

// A period bound: "~today" or the id of a date field of the object.
QString periodDate(const omObject *object, const QString &bound)
{
    // The marker is returned as it is stored, without translation.
    if (bound == QLatin1String("~today"))
        return bound;
    bool ok = false;
    // The whole text must be a decimal number: "12" gives the name of field 12, while "12a" fails
    // to convert and gives an empty text. "-1" converts, but fieldName answers it with an empty
    // name.
    const int id = bound.toInt(&ok, 10);
    return ok ? fieldName(object, id) : QString();
}

// Adds the rows that depend on the field's type. The static casts rely on field->type matching the
// real class of the field, so a new case must cast to the class that carries its code. The object
// must not be null, because the field link case uses it untested; fieldSummary sees to that. The
// spacer is only ever switched off here, and otherwise keeps the caller's value.
void typeRows(Builder &b, const omObject *object, const omField *field, const propertyRows::ObjectLookup &objById,
              bool &spacer)
{
    switch (field->type) {
    case Enums::FT_String: {
        const auto *f = static_cast<const omStringField *>(field);
        b.add(trText(QStringLiteral("Subtype")), Enums::stringSubtypeName(f->subtype));
        b.add(trText(QStringLiteral("Initial value")), f->defaultValue);
        // Mask and regex appear only when set, unlike the initial value above, which is shown even
        // when empty.
        if (!f->mask.isEmpty())
            b.add(trText(QStringLiteral("Mask")), f->mask);
        if (!f->regex.isEmpty())
            b.add(trText(QStringLiteral("Regex")), f->regex);
        b.add(
            trText(QStringLiteral("Unique")), f->unique ? trText(QStringLiteral("yes")) : trText(QStringLiteral("no")));
        b.add(trText(QStringLiteral("Autofit")),
            f->autofit ? trText(QStringLiteral("apply")) : trText(QStringLiteral("no")));
        // A width of 0 means that none was set, so no row is added.
        if (f->columnWidth != 0)
            b.add(trText(QStringLiteral("Column width")), QString::number(f->columnWidth));
        b.copyOf(f->copySource);
        b.filter(f->filter);
        break;
    }
    case Enums::FT_Number: {
        const auto *f = static_cast<const omNumberField *>(field);
        // Kind 0 is a literal number, written with the field's decimals: 2.5 with two decimals
        // shows as "2.50". Other kinds show their name. qMax turns negative decimals into 0 before
        // they are used as a precision.
        b.add(trText(QStringLiteral("Initial")),
            f->initialKind == 0 ? QString::number(f->initialNumber, 'f', qMax(0, f->decimals))
                                : Enums::numberInitialName(f->initialKind));
        // Only kind 1 refers to another field of the object; the row stays blank if that field is
        // not found.
        if (f->initialKind == 1)
            b.add(trText(QStringLiteral("Depends")), fieldName(object, f->maxDependsOn));
        b.add(trText(QStringLiteral("Decimals")), QString::number(f->decimals));
        if (!f->suffix.isEmpty())
            b.add(trText(QStringLiteral("Suffix")), f->suffix);
        b.copyOf(f->copySource);
        break;
    }
    case Enums::FT_Date: {
        const auto *f = static_cast<const omDateField *>(field);
        b.add(trText(QStringLiteral("View")), Enums::dateViewName(f->view));
        b.filter(f->filter);
        b.copyOf(f->copySource);
        break;
    }
    case Enums::FT_Text: {
        const auto *f = static_cast<const omTextField *>(field);
        b.add(trText(QStringLiteral("Initial value")), f->defaultValue, PropertyRow::Box);
        b.lineCount(f->lineCount);
        b.copyOf(f->copySource);
        b.filter(f->filter);
        // In this switch each case that adds a Box row also switches the spacer off, and no other
        // case does. Keep the two together when adding a type.
        spacer = false;
        break;
    }
    case Enums::FT_Time: {
        const auto *f = static_cast<const omTimeField *>(field);
        b.add(trText(QStringLiteral("View")), Enums::timeViewName(f->view));
        // Hours are written from 00 to 23 with two digits, so five past seven in the morning shows
        // as "07:05".
        b.add(trText(QStringLiteral("Min time")), f->minTime.toString(QStringLiteral("HH:mm")));
        b.add(trText(QStringLiteral("Max time")), f->maxTime.toString(QStringLiteral("HH:mm")));
        if (!f->initialValue.isEmpty())
            b.add(trText(QStringLiteral("Initial")), f->initialValue);
        b.copyOf(f->copySource);
        // The step matters only to view 2 and the list of times only to view 3; other views show
        // neither.
        if (f->view == 2)
            b.add(trText(QStringLiteral("Interval")),
                QString::number(f->interval) + QLatin1Char(' ') + trText(QStringLiteral("minutes")));
        if (f->view == 3) {
            b.add(trText(QStringLiteral("List")), f->timeList.join(QStringLiteral(", ")), PropertyRow::Box);
            // Just this view has a Box row, so the other time views keep the spacer.
            spacer = false;
        }
        break;
    }
    case Enums::FT_Radio: {
        const auto *f = static_cast<const omRadioField *>(field);
        b.add(trText(QStringLiteral("Values")), f->variants.join(QStringLiteral(", ")), PropertyRow::Box);
        b.add(trText(QStringLiteral("Display")), Enums::radioDisplayName(f->view));
        b.add(trText(QStringLiteral("Style")), Enums::radioStyleName(f->style));
        if (!f->initialValue.isEmpty())
            b.add(trText(QStringLiteral("Initial")), f->initialValue);
        b.copyOf(f->copySource);
        b.filter(f->filter);
        // This is the filter's starting value, under the same caption as the field's own above. It
        // does not depend on the filter placement, whereas the object link case below requires
        // one.
        if (!f->filterInitial.isEmpty())
            b.add(trText(QStringLiteral("Initial")), f->filterInitial);
        b.parameters(f->paramOut, f->paramIn);
        spacer = false;
        break;
    }
    case Enums::FT_Composite: {
        const auto *f = static_cast<const omCompositeField *>(field);
        b.filter(f->filter);
        b.add(trText(QStringLiteral("Formula")), f->formula, PropertyRow::Box);
        spacer = false;
        break;
    }
    case Enums::FT_Object: {
        const auto *f = static_cast<const omObjLinkField *>(field);
        // Stays null for the id -1, without a lookup function and for an unknown id. The row below
        // then reads "(unknown)" but still carries the stored id as its target.
        const omObject *source = f->linkedObjectId != -1 && objById ? objById(f->linkedObjectId) : nullptr;
        b.add(trText(QStringLiteral("Source")), source ? source->fullName() : unknown(), PropertyRow::Goto,
            f->linkedObjectId);
        b.add(trText(QStringLiteral("Initial value")), f->defaultValue);
        // The backlink is a field of the linked object, not of the one being shown, so it is
        // looked up in source. If source is null, the row reads "(unknown)".
        if (f->backlinkFieldId != -1)
            b.add(trText(QStringLiteral("Backlink")), fieldNameOrUnknown(source, f->backlinkFieldId));
        b.filter(f->filter);
        // A starting value for the filter is shown only if the field has a filter placement.
        if (f->filter != 0 && !f->filterInitial.isEmpty())
            b.add(trText(QStringLiteral("Initial")), f->filterInitial);
        b.parameters(f->paramOut, f->paramIn);
        b.copyOf(f->copySource);
        break;
    }
    case Enums::FT_Label:
        b.add(trText(QStringLiteral("Color")), static_cast<const omLabelField *>(field)->color, PropertyRow::Colour);
        break;
    case Enums::FT_Combi: {
        const auto *f = static_cast<const omCombiField *>(field);
        b.add(trText(QStringLiteral("Values")), f->variants.join(QStringLiteral(", ")), PropertyRow::Box);
        b.filter(f->filter);
        // The way the values are combined concerns the filter alone, so it is left out when there
        // is none.
        if (f->filter != 0)
            b.add(trText(QStringLiteral("Condition")),
                f->logic ? trText(QStringLiteral("logical AND")) : trText(QStringLiteral("logical OR")));
        spacer = false;
        break;
    }
    case Enums::FT_File:
        // The placement is read from the base class, so no cast is needed.
        b.filter(field->filter);
        break;
    case Enums::FT_Paint: {
        const auto *f = static_cast<const omPaintField *>(field);
        b.add(trText(QStringLiteral("Color")), f->color, PropertyRow::Colour);
        b.add(trText(QStringLiteral("Condition")), f->formula, PropertyRow::Box);
        spacer = false;
        break;
    }
    case Enums::FT_Calc: {
        const auto *f = static_cast<const omCalcField *>(field);
        b.add(trText(QStringLiteral("Decimals")), QString::number(f->decimals));
        if (!f->suffix.isEmpty())
            b.add(trText(QStringLiteral("Suffix")), f->suffix);
        b.add(trText(QStringLiteral("Formula")), f->formula, PropertyRow::Box);
        b.add(trText(QStringLiteral("Calculation")), Enums::showHideText(f->showCalculation));
        b.add(trText(QStringLiteral("Result")), Enums::calcResultTypeName(f->resultKind));
        spacer = false;
        break;
    }
    case Enums::FT_Period: {
        const auto *f = static_cast<const omPeriodField *>(field);
        // Either bound may be today's marker or a date field of the object; one that cannot be
        // resolved leaves its row blank.
        b.add(trText(QStringLiteral("Date")) + QStringLiteral(" 1"), periodDate(object, f->date1));
        b.add(trText(QStringLiteral("Date")) + QStringLiteral(" 2"), periodDate(object, f->date2));
        b.add(trText(QStringLiteral("Format")), Enums::periodFormatName(f->format));
        if (!f->negativeText.isEmpty())
            b.add(trText(QStringLiteral("Value")) + QStringLiteral(" -"), f->negativeText);
        break;
    }
    case Enums::FT_FieldLink: {
        const auto *f = static_cast<const omFieldLinkField *>(field);
        // Stays "(unknown)" unless the whole chain resolves: the link field in this object, the
        // object it points to, and the shown field in that one. A link "Client" showing "Phone"
        // gives "Client.Phone".
        QString source = unknown();
        const omField *link = f->linkFieldId != -1 && f->shownFieldId != -1 ? object->field(f->linkFieldId) : nullptr;
        if (link) {
            // The stored id can name a field of another class; the cast then gives null and the
            // chain ends there.
            const auto *objLink = dynamic_cast<const omObjLinkField *>(link);
            const omObject *linked = objLink && objById ? objById(objLink->linkedObjectId) : nullptr;
            const omField *shown = linked ? linked->field(f->shownFieldId) : nullptr;
            if (shown)
                source = link->fullName() + QLatin1Char('.') + shown->fullName();
        }
        b.add(trText(QStringLiteral("Source")), source);
        break;
    }
    case Enums::FT_Sms: {
        const auto *f = static_cast<const omSMSField *>(field);
        b.add(trText(QStringLiteral("Phone")), f->phone);
        b.add(trText(QStringLiteral("Gateway")), f->gateway);
        // The four ids below name fields of this same object. -1 means not used and adds no row,
        // while an id without a field shows as "(unknown)".
        if (f->textFid != -1)
            b.add(trText(QStringLiteral("Text")), fieldNameOrUnknown(object, f->textFid));
        if (f->dateFid != -1)
            b.add(trText(QStringLiteral("Date")), fieldNameOrUnknown(object, f->dateFid));
        if (f->timeFid != -1)
            b.add(trText(QStringLiteral("Time")), fieldNameOrUnknown(object, f->timeFid));
        if (f->resFid != -1)
            b.add(trText(QStringLiteral("Result")), fieldNameOrUnknown(object, f->resFid));
        break;
    }
    case Enums::FT_Execute: {
        const auto *f = static_cast<const omExecField *>(field);
        b.add(trText(QStringLiteral("Console")), Enums::showHideText(f->showConsole));
        b.lineCount(f->lineCount);
        b.add(trText(QStringLiteral("Execution")), Enums::execConditionName(f->mode));
        break;
    }
    case Enums::FT_Hint:
        b.add(trText(QStringLiteral("Formula")), static_cast<const omHintField *>(field)->formula, PropertyRow::Box);
        spacer = false;
        break;
    case Enums::FT_Condition: {
        const auto *f = static_cast<const omConditionField *>(field);
        b.add(trText(QStringLiteral("ActiveN")), Enums::yesNoText(f->active, true));
        b.add(trText(QStringLiteral("Condition")), f->condition, PropertyRow::Box);
        b.add(trText(QStringLiteral("Execution")), Enums::conditionActionName(f->action));
        // Action 1 assigns a value to a field and action 2 has a message, so each shows just its
        // own settings. Other actions add nothing between the execution row and the end.
        if (f->action == 1) {
            b.add(trText(QStringLiteral("Field")), f->assignTo);
            b.add(trText(QStringLiteral("Value")), f->assignValue);
        }
        if (f->action == 2)
            b.add(trText(QStringLiteral("Message")), f->blockMessage, PropertyRow::Box);
        spacer = false;
        break;
    }
    case Enums::FT_Group: {
        const auto *f = static_cast<const omGroupField *>(field);
        b.add(trText(QStringLiteral("Background")), f->color, PropertyRow::ColourBlack);
        // Serves as a title for the three boxes below, which appear even when their conditions are
        // empty.
        b.add(trText(QStringLiteral("Condition")), QString(), PropertyRow::LabelOnly);
        b.add(trText(QStringLiteral("background")), f->backgroundCondition, PropertyRow::Box);
        b.add(trText(QStringLiteral("blocking")), f->blockCondition, PropertyRow::Box);
        b.add(trText(QStringLiteral("hiding")), f->hideCondition, PropertyRow::Box);
        spacer = false;
        break;
    }
    // Types without a case show only the rows that fieldSummary adds for each field.
    default:
        break;
    }
}
} // namespace

namespace propertyRows {

// Puts the common rows first, then those of the type, then the group. A null object or field gives
// a result without rows; a missing objById is allowed and only leaves linked objects unresolved.
PropertyRows fieldSummary(const omObject *object, const omField *field, const ObjectLookup &objById)
{
    PropertyRows result;
    if (!object || !field)
        return result;
    Builder b;
    b.add(trText(QStringLiteral("Name")), field->fullName());
    // These three types show neither a display mode nor a tab.
    const bool hidden = field->type == Enums::FT_Hint || field->type == Enums::FT_Condition
                     || field->type == Enums::FT_Group;
    if (!hidden) {
        b.add(trText(QStringLiteral("Display")), Enums::fieldDisplayName(field->display));
        const QStringList tabs = object->tabNames();
        b.add(trText(QStringLiteral("Tab")), formTabs::tabName(tabs, field->tab));
    }
    // A new line is the normal case and is not mentioned; only a field that shares the line of
    // another gets the row, with the answer "no".
    if (field->sameLine)
        b.add(trText(QStringLiteral("New line")), trText(QStringLiteral("No")).toLower());
    // The spacer of the result goes in by reference, so typeRows changes it directly.
    typeRows(b, object, field, objById, result.spacer);
    if (field->group != -1) {
        const QString group = fieldName(object, field->group);
        // A group id without a matching field is passed over silently, unlike the references that
        // show "(unknown)".
        if (!group.isEmpty())
            b.add(trText(QStringLiteral("Group")), group);
    }
    result.rows = b.rows;
    return result;
}

// Builds the style sheet for a line edit that displays a colour. An empty text, or one that Qt
// does not read as a colour, gives an empty style.
QString colourStyle(const QString &text, bool blackText)
{
    if (text.isEmpty() || !QColor::isValidColor(text))
        return QString();
    // The colour is rewritten in Qt's #rrggbb form, so the style does not depend on how it was
    // stored: "red" becomes "#ff0000", and an alpha part is dropped.
    const QString name = QColor(text).name();
    return blackText ? QStringLiteral("QLineEdit{color: black; background-color: %1; }").arg(name)
                     : QStringLiteral("QLineEdit{background: %1; }").arg(name);
}

// Looks through the whole list without stopping, so if several fields share the full name the last
// one is returned. Null if none matches or the object is null. The pointer is the one held in the
// object's list, not a copy.
omField *fieldByFullName(const omObject *object, const QString &name)
{
    omField *found = nullptr;
    if (object)
        for (omField *field : qAsConst(object->fields))
            if (field->fullName() == name)
                found = field;
    return found;
}

} // namespace propertyRows
