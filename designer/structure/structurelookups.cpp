/*
 * Resolves links between the objects of a structure and turns fields and stored values into column
 * references, texts, captions and alignments. The public methods for references, values and
 * captions start a walk with no earlier step and pass it to a private "OnWay" twin, which calls
 * itself for the next link. Each call puts a Step on its own stack frame that points to the
 * caller's Step, and asks that chain whether the link was followed before. Field links are mostly
 * resolved by throughLink, one link at a time, and by shownField, which goes on to the end. The
 * free functions format single values and keep no state.
 */
#include "designer/structure/structurelookups.h"

#include "core/enums.h"
#include "core/str.h"
#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omfield.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"
#include "model/omstructure.h"

#include <QDate>
#include <QLocale>

// One link followed on the way of a look-up; the chain lives on the stack of
// the recursion, so the usual short walks allocate nothing.
struct structureLookups::Step {
    // Null in the steps of the object-link captions, which know just the field.
    const omObject *obj;
    const omField *field;
    // Null for the first step. It points into the frame of the calling function, so a Step must
    // not be stored beyond the recursion.
    const Step *previous;

    // Object and field must both match: the same pair again means a circle, while the same field
    // with another object is a new step.
    bool contains(const omObject *o, const omField *f) const
    {
        for (const Step *s = this; s; s = s->previous)
            if (s->obj == o && s->field == f)
                return true;
        return false;
    }
};

namespace {

// Gives -1 for null, for other field types and for a field whose type and class disagree. Callers
// can therefore pass a field of unknown kind and test the id or the object found with it.
int linkedIdOf(const omField *field)
{
    const auto *link = dynamic_cast<const omObjLinkField *>(field);
    return link && link->type == Enums::FT_Object ? link->linkedObjectId : -1;
}

const omFieldLinkField *asFieldLink(const omField *field)
{
    return field && field->type == Enums::FT_FieldLink ? dynamic_cast<const omFieldLinkField *>(field)
                                                        : nullptr;
}

bool isLinkType(int type)
{
    return type == Enums::FT_Object || type == Enums::FT_FieldLink;
}

// The table is a text because it may be a single id or a pair such as 3_7.
QString column(const QString &table, int fieldId)
{
    return Str::fmtPair().arg(Str::sepRef(), table, QString::number(fieldId));
}

// "HHmm": four digits, hours below 24 and minutes below 60.
bool readStoredTime(const QString &value, int &hours, int &minutes)
{
    if (value.size() != 4)
        return false;
    int digits[4];
    for (int i = 0; i < 4; ++i) {
        // Comparing with '0' and '9' accepts ASCII digits only; digits of other scripts are
        // refused.
        const ushort c = value.at(i).unicode();
        if (c < '0' || c > '9')
            return false;
        digits[i] = c - '0';
    }
    // "0930" gives 9 and 30. "2460" is refused, but hours and minutes have been written by then,
    // so they count only when the result is true.
    hours = digits[0] * 10 + digits[1];
    minutes = digits[2] * 10 + digits[3];
    return hours < 24 && minutes < 60;
}

// Falls back to the uiPrefs format while there is no usefulFunctions instance.
QString programDateFormat()
{
    const usefulFunctions *uf = usefulFunctions::instance();
    return uf ? uf->dateFormat() : uiPrefs::dateFormat;
}

// A Julian day in the program's date format; false for a text that is no
// integer or no valid date.
bool julianDayText(const QString &value, QString &out)
{
    bool ok = false;
    const qint64 day = value.toLongLong(&ok);
    if (!ok)
        return false;
    const QDate date = QDate::fromJulianDay(day);
    if (!date.isValid())
        return false;
    // Day 2451545, for example, is 1 January 2000. The text is written only on success, so a
    // caller's out stays as it was for a bad value.
    out = QLocale().toString(date, programDateFormat());
    return true;
}

// A stored number in the locale's fixed notation; false for a text that is
// no number in either form.
bool numberText(const QString &value, int decimals, bool hideZero, bool noGroupSeparator,
                QString &out)
{
    const QLocale locale;
    bool ok = false;
    // The plain notation with a decimal point is tried before the locale's. The order matters:
    // where the point groups thousands, the locale would read a stored 1.234 as 1234.
    double number = value.toDouble(&ok);
    if (!ok)
        number = locale.toDouble(value, &ok);
    if (!ok)
        return false;
    // A hidden zero is a success with an empty text; returning false would make shownNumber show
    // the raw value. The test comes before rounding, so 0.004 with two decimals still appears as a
    // zero.
    if (number == 0 && hideZero) {
        out.clear();
        return true;
    }
    // A negative number of decimals counts as 0. In an English locale 1234567.5 with two decimals
    // becomes 1,234,567.50, or 1234567.50 without the group separators.
    out = locale.toString(number, 'f', qMax(0, decimals));
    if (noGroupSeparator)
        out.remove(locale.groupSeparator());
    return true;
}

QString shownNumber(const QString &value, int decimals, bool hideZero, bool noGroupSeparator)
{
    QString out;
    return numberText(value, decimals, hideZero, noGroupSeparator, out) ? out : value;
}

QString shownDate(const QString &value)
{
    // Has to come first: Julian day 0 is a valid QDate and would be shown as a date far in the
    // past.
    if (value == QLatin1String("0"))
        return QString();
    QString out;
    return julianDayText(value, out) ? out : value;
}

// The parsed numbers serve only as a check; the colon goes into the original text, which keeps
// leading zeros: "0930" becomes "09:30". Anything that is no valid time is shown as stored.
QString shownTime(const QString &value)
{
    int hours = 0;
    int minutes = 0;
    if (!readStoredTime(value, hours, minutes))
        return value;
    QString out = value;
    out.insert(2, QLatin1Char(':'));
    return out;
}

QString shownChoices(const QString &value)
{
    QString out = value;
    // Pairs go first, because they mark the border between two items; the single marks left are
    // the outer ones. "#red##blue#" becomes "red, blue".
    out.replace(QLatin1String("##"), QLatin1String(", "));
    out.remove(QLatin1Char('#'));
    return out;
}

// The table part of a column: the object's id, or for a link object the ids
// of its two ends, smaller first; false for a link object without two ends.
QString tableOf(const omObject *obj, bool &ok)
{
    ok = true;
    if (obj->type != 2)
        return QString::number(obj->id);
    const QList<omField *> ends = omObject::inLinkFields(obj);
    if (ends.size() != 2) {
        ok = false;
        return QString();
    }
    // Sorting the ids gives the same table whichever end comes first: links to 7 and 3 make "3_7"
    // in both orders.
    const int a = linkedIdOf(ends.at(0));
    const int b = linkedIdOf(ends.at(1));
    return QStringLiteral("%1_%2").arg(qMin(a, b)).arg(qMax(a, b));
}

} // namespace

// Only a reference is kept, so the structure must outlive this object.
structureLookups::structureLookups(const omStructure &structure) : model(structure) {}

// Searches the list from the front and gives the first object with the id. The objects are read
// without a null test, so the list must hold none.
omObject *structureLookups::objById(int id) const
{
    for (omObject *object : model.objects)
        if (object->id == id)
            return object;
    return nullptr;
}

omField *structureLookups::fieldByPath(omObject *obj, omField *field) const
{
    omObject *owner = nullptr;
    return shownField(obj, field, owner, nullptr);
}

// Fills link and linked even when the result is null, and either may be null then. Callers test
// only the returned field before they use the other two.
omField *structureLookups::throughLink(omObject *obj, const omFieldLinkField *fieldLink, const omField *&link,
                                       omObject *&linked) const
{
    link = omObject::fieldById(obj, fieldLink->linkFieldId);
    linked = link ? objById(linkedIdOf(link)) : nullptr;
    return omObject::fieldById(linked, fieldLink->shownFieldId);
}

// Follows field links until a field of another type is reached. If A shows a field link of B,
// which shows a number of C, the result is that number and owner is C. A non-null result is
// therefore never a field link itself.
omField *structureLookups::shownField(omObject *obj, omField *field, omObject *&owner,
                                      const Step *way) const
{
    // Set before the first return, so owner is the object of the last field looked at even if the
    // walk fails.
    owner = obj;
    if (!field || field->type != Enums::FT_FieldLink)
        return field;
    const omFieldLinkField *fieldLink = asFieldLink(field);
    if (!obj || !fieldLink || (way && way->contains(obj, field)))
        return nullptr;
    const omField *link = nullptr;
    omObject *linked = nullptr;
    omField *shown = throughLink(obj, fieldLink, link, linked);
    if (!shown)
        return nullptr;
    const Step here{obj, field, way};
    return shownField(linked, shown, owner, &here);
}

QList<omField *> structureLookups::linkFieldsTo(omObject *obj, int targetObjId,
                                               bool withFieldLinks) const
{
    QList<omField *> result = omObject::linkFieldsTo(obj, targetObjId);
    if (!withFieldLinks)
        return result;
    for (omField *field : omObject::fieldsOfType(obj, Enums::FT_FieldLink)) {
        // A field link counts when the field it finally shows is an object link to the target. The
        // field link itself is added, not the field behind it, and it follows the direct links.
        const omField *shown = fieldByPath(obj, field);
        if (shown && shown->type == Enums::FT_Object && linkedIdOf(shown) == targetObjId)
            result.append(field);
    }
    return result;
}

QString structureLookups::columnRef(omObject *obj, omField *field, const QString &prefix) const
{
    return columnRefOnWay(obj, field, prefix, nullptr);
}

// Appends one column for each link to the prefix and passes the result on as the prefix of the
// next step. A circle gives an empty text, so the columns collected until then are dropped too.
QString structureLookups::columnRefOnWay(omObject *obj, omField *field, const QString &prefix,
                                        const Step *way) const
{
    if (!obj || !field)
        return QString();
    bool tableKnown = false;
    const QString table = tableOf(obj, tableKnown);
    // A link object without exactly two ends has no table name, so the reference stays as far as
    // it got.
    if (!tableKnown)
        return prefix;
    if (way && way->contains(obj, field))
        return QString();
    const Step here{obj, field, way};
    QString out = prefix;
    switch (field->type) {
    case Enums::FT_Object: {
        omObject *linked = objById(linkedIdOf(field));
        if (!linked)
            return QString();
        if (!out.isEmpty())
            out += Str::sepPair();
        // A linked object with id 0 ends the reference at the link's own column; its fields aren't
        // looked at.
        if (linked->id == 0)
            return out + column(table, field->id);
        omField *main = omObject::firstValueField(linked);
        if (!main)
            return out;
        out += column(table, field->id);
        // Only from an object of type 1 does the walk go on through a main field that is a link.
        // Otherwise that field's column ends the reference: link 12 of object 5 to object 7 with
        // main field 3 gives column 12 of table 5, then column 3 of table 7.
        if (obj->type == 1 && isLinkType(main->type))
            return columnRefOnWay(linked, main, out, &here);
        return out + Str::sepPair() + column(QString::number(linked->id), main->id);
    }
    case Enums::FT_FieldLink: {
        const omFieldLinkField *fieldLink = asFieldLink(field);
        const omField *link = fieldLink ? omObject::fieldById(obj, fieldLink->linkFieldId) : nullptr;
        if (!link)
            return QString();
        omObject *linked = objById(linkedIdOf(link));
        if (!linked)
            return QString();
        if (!out.isEmpty())
            out += Str::sepPair();
        // The column is that of the object link the field link goes through; the field link's own
        // id doesn't appear in the reference.
        out += column(table, link->id);
        omField *shown = omObject::fieldById(linked, fieldLink->shownFieldId);
        if (!shown)
            return out;
        if (isLinkType(shown->type))
            return columnRefOnWay(linked, shown, out, &here);
        return out + Str::sepPair()
               + column(QString::number(linkedIdOf(link)), fieldLink->shownFieldId);
    }
    // A hint has no column, and the prefix isn't returned either.
    case Enums::FT_Hint:
        return QString();
    default:
        if (!out.isEmpty())
            out += Str::sepPair();
        return out + column(table, field->id);
    }
}

QString structureLookups::displayValue(const QString &value, omObject *obj, omField *field,
                                       bool hideZero, bool noGroupSeparator) const
{
    return displayValueOnWay(value, obj, field, hideZero, noGroupSeparator, nullptr);
}

// The value is the same text at every step; the walk only looks for the field whose type decides
// the format. A link to an object whose main field is a date therefore shows its value as a date.
// Where the walk can't go on, the stored text is shown.
QString structureLookups::displayValueOnWay(const QString &value, omObject *obj, omField *field,
                                            bool hideZero, bool noGroupSeparator,
                                            const Step *way) const
{
    if (!obj || !field)
        return value;
    // An empty value stays empty, except for a field link that ends at a number or calculated
    // field, which shows "0" unless zeros are hidden. Later steps get a value that isn't empty.
    if (value.isEmpty()) {
        if (field->type != Enums::FT_FieldLink || hideZero)
            return value;
        const omField *shown = fieldByPath(obj, field);
        const bool numeric = shown && (shown->type == Enums::FT_Number || shown->type == Enums::FT_Calc);
        return numeric ? QStringLiteral("0") : value;
    }
    switch (field->type) {
    case Enums::FT_Number: {
        const auto *number = dynamic_cast<const omNumberField *>(field);
        return shownNumber(value, number ? number->decimals : 0, hideZero, noGroupSeparator);
    }
    case Enums::FT_Date:
        return shownDate(value);
    case Enums::FT_Time:
        return shownTime(value);
    case Enums::FT_Object: {
        if (way && way->contains(obj, field))
            return value;
        omObject *linked = objById(linkedIdOf(field));
        omField *main = omObject::firstValueField(linked);
        if (!main)
            return value;
        const Step here{obj, field, way};
        return displayValueOnWay(value, linked, main, hideZero, noGroupSeparator, &here);
    }
    case Enums::FT_Combi:
        return shownChoices(value);
    case Enums::FT_Calc: {
        const auto *calc = dynamic_cast<const omCalcField *>(field);
        if (!calc)
            return value;
        // The result kind picks the format: 2 is shown as a date, 3 as stored, and other kinds as
        // a number with the field's decimals.
        if (calc->resultKind == 2)
            return shownDate(value);
        if (calc->resultKind == 3)
            return value;
        return shownNumber(value, calc->decimals, hideZero, noGroupSeparator);
    }
    case Enums::FT_FieldLink: {
        const omFieldLinkField *fieldLink = asFieldLink(field);
        if (!fieldLink || (way && way->contains(obj, field)))
            return value;
        const omField *link = nullptr;
        omObject *linked = nullptr;
        omField *shown = throughLink(obj, fieldLink, link, linked);
        if (!shown)
            return value;
        const Step here{obj, field, way};
        return displayValueOnWay(value, linked, shown, hideZero, noGroupSeparator, &here);
    }
    default:
        return value;
    }
}

QString structureLookups::objectLinkCaption(omField *field, const QString &prefix) const
{
    return objectLinkCaptionOnWay(field, prefix, nullptr);
}

// Joins the full names along the links with dots, such as "Customer.Region.Name". A missing object
// or main field gives an empty text rather than half a caption.
QString structureLookups::objectLinkCaptionOnWay(omField *field, const QString &prefix,
                                                 const Step *way) const
{
    const int linkedId = linkedIdOf(field);
    // These steps record no object, so the circle test compares the field alone.
    if (linkedId == -1 || (way && way->contains(nullptr, field)))
        return QString();
    omObject *linked = objById(linkedId);
    omField *main = omObject::firstValueField(linked);
    if (!main)
        return QString();
    const Step here{nullptr, field, way};
    QString caption = prefix + field->fullName() + QLatin1Char('.');
    if (main->type == Enums::FT_Object) {
        caption += main->fullName();
        omField *next = omObject::firstValueField(objById(linkedIdOf(main)));
        if (!next)
            return QString();
        caption += QLatin1Char('.');
        if (next->type == Enums::FT_Object) {
            // This call has followed two links, the field and its main field, so both go on the
            // way before the next one is looked at.
            const Step through{nullptr, main, &here};
            return objectLinkCaptionOnWay(next, caption, &through);
        }
        return caption + next->fullName();
    }
    if (main->type == Enums::FT_FieldLink)
        return fieldLinkCaptionOnWay(linked, main, caption, &here);
    return caption + main->fullName();
}

QString structureLookups::fieldLinkCaption(omObject *obj, omField *field, const QString &prefix) const
{
    return fieldLinkCaptionOnWay(obj, field, prefix, nullptr);
}

// The caption names the object link and the field shown through it, not the field link: link
// "Customer" showing "City" gives "Customer.City". An id of -1 means that this part isn't set, and
// the caption is empty.
QString structureLookups::fieldLinkCaptionOnWay(omObject *obj, omField *field, const QString &prefix,
                                                const Step *way) const
{
    const omFieldLinkField *fieldLink = asFieldLink(field);
    if (!obj || !fieldLink || fieldLink->linkFieldId == -1 || fieldLink->shownFieldId == -1)
        return QString();
    if (way && way->contains(obj, field))
        return QString();
    const omField *link = nullptr;
    omObject *linked = nullptr;
    omField *shown = throughLink(obj, fieldLink, link, linked);
    if (!shown)
        return QString();
    const Step here{obj, field, way};
    const QString caption = prefix + link->fullName() + QLatin1Char('.');
    // An object link adds its main field's name and ends the caption there; only a field link as
    // the shown field continues the walk.
    if (shown->type == Enums::FT_Object) {
        const omField *main = omObject::firstValueField(objById(linkedIdOf(shown)));
        if (!main)
            return QString();
        return caption + shown->fullName() + QLatin1Char('.') + main->fullName();
    }
    if (shown->type == Enums::FT_FieldLink)
        return fieldLinkCaptionOnWay(linked, shown, caption, &here);
    return caption + shown->fullName();
}

Qt::Alignment structureLookups::fieldAlignment(omObject *obj, omField *field) const
{
    const Qt::Alignment fallback = Qt::AlignLeft | Qt::AlignVCenter;
    if (!field)
        return fallback;
    if (field->type == Enums::FT_FieldLink) {
        omObject *owner = nullptr;
        omField *shown = shownField(obj, field, owner, nullptr);
        // shownField never gives back a field link, so this calls itself once at most. The owner
        // is passed on because the shown field belongs to that object and not to obj.
        return shown ? fieldAlignment(owner, shown) : fallback;
    }
    if (field->type == Enums::FT_Object) {
        const omObject *linked = objById(linkedIdOf(field));
        return linked ? omObject::fieldAlignment(field, linked) : fallback;
    }
    return omObject::fieldAlignment(field, nullptr);
}
