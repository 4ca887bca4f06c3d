/*
 * Decides whether a condition text holds for the record on a detail card, and finds the extra
 * columns such a text needs. extraColumn() runs before the request and yields a value key and a
 * column reference; hold() runs once the values are there and looks them up under keys built the
 * same way. hold() parses the whole text first, then passes each item to holdsOne(), which picks a
 * comparison by the field's type. Whatever cannot be read or resolved makes the condition false,
 * not an error.
 */
#include "runtime/detail/detailconditions.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "data/transfer/exporthelper.h"
#include "formula/numbertext.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "runtime/lists/listcells.h"

#include <climits>

namespace {

const int opGreater = 1;
const int opGreaterEqual = 2;
const int opLess = 3;
const int opLessEqual = 4;
const int opEqual = 5;
const int opNotEqual = 6;
const int opContains = 7;

// Leaves *out untouched on failure, so the result has to be tested before the day is used.
bool readDay(const QString &text, qint64 *out)
{
    bool ok = false;
    const qint64 day = text.trimmed().toLongLong(&ok, 10);
    if (ok)
        *out = day;
    return ok;
}

bool compareNumbers(int op, double record, double wanted)
{
    switch (op) {
    case opGreater:
        return record > wanted;
    case opGreaterEqual:
        return record >= wanted;
    case opLess:
        return record < wanted;
    case opLessEqual:
        return record <= wanted;
    case opEqual:
    // For numbers "contains" means the same as "equal". The comparison is exact, with no tolerance
    // for rounding.
    case opContains:
        return record == wanted;
    case opNotEqual:
        return record != wanted;
    default:
        return false;
    }
}

// Texts know only equal and not equal, both without regard to case; any other operator gives
// false.
bool compareTexts(int op, const QString &record, const QString &wanted)
{
    if (op == opEqual)
        return record.compare(wanted, Qt::CaseInsensitive) == 0;
    if (op == opNotEqual)
        return record.compare(wanted, Qt::CaseInsensitive) != 0;
    return false;
}

bool compareUser(int op, const QString &user, QString wanted)
{
    switch (op) {
    case opEqual:
        return user.compare(wanted, Qt::CaseInsensitive) == 0;
    case opNotEqual:
        return user.compare(wanted, Qt::CaseInsensitive) != 0;
    case opContains:
        // A quoted value loses its first and last sign: "adm" in quotes has 5 signs, and mid(1, 3)
        // leaves adm.
        if (wanted.startsWith(QLatin1Char('"')))
            wanted = wanted.mid(1, wanted.size() - 2);
        return user.contains(wanted, Qt::CaseInsensitive);
    default:
        return false;
    }
}

// `shown` is the display text, such as "Red, Blue". It is cut into whole entries, so "Red" is
// found but "Re" is not, and case matters. With an empty `wanted`, equal asks that nothing is
// chosen and not equal that something is.
bool compareChoices(int op, const QString &shown, const QString &wanted)
{
    if (wanted.isEmpty()) {
        if (op == opEqual)
            return shown.isEmpty();
        if (op == opNotEqual)
            return !shown.isEmpty();
        return true;
    }
    const bool found = shown.split(QStringLiteral(", "), Qt::SkipEmptyParts).contains(wanted);
    if (op == opEqual)
        return found;
    if (op == opNotEqual)
        return !found;
    return false;
}

bool isUserName(const QString &name)
{
    return name.contains(QLatin1String("~user"), Qt::CaseInsensitive);
}

// "~User.Name" becomes "Name", the form in which the keys of `user` are looked up.
QString userKey(QString name)
{
    return name.remove(QStringLiteral("~User."), Qt::CaseInsensitive);
}

} // namespace

int detailConditions::columnByName(const ExportHelper *helper, const QString &name)
{
    if (!helper)
        return -1;
    // The smallest column number wins when several columns share the name, whatever order the
    // container is walked in; INT_MAX stands for "none yet".
    int found = INT_MAX;
    for (auto it = helper->colNames.cbegin(); it != helper->colNames.cend(); ++it)
        if (it.value() == name && it.key() < found)
            found = it.key();
    return found == INT_MAX ? -1 : found;
}

int detailConditions::linkFieldFor(const omObject *object, const QString &name)
{
    if (!object)
        return -1;
    // The dot is part of the test: a link field "Client" matches "Client.City" but not
    // "ClientGroup.City".
    for (const omField *field : object->fields)
        if (field && field->type == Enums::FT_Object && name.startsWith(field->fullName() + QLatin1Char('.')))
            return field->id;
    return -1;
}

// Works in two passes. The first resolves every name and returns false at the first item it cannot
// read; the second evaluates the items, and one that fails makes the whole text false.
bool detailConditions::hold(const QString &text) const
{
    struct Item {
        QString name;
        int op;
        QString value;
        bool isUser;
        QString userValue;
        int column;
    };
    QList<Item> items;
    const QStringList conditions = omObject::splitConditions(text);
    // A text that names no condition it can read holds nothing.
    if (conditions.isEmpty())
        return false;
    for (const QString &condition : conditions) {
        const QStringList parts = omObject::parseCondition(condition, true);
        if (parts.size() != 3)
            return false;
        Item item{parts.at(0), Enums::conditionOperator(parts.at(1)), parts.at(2), false, QString(), -1};
        if (isUserName(item.name)) {
            // A user key the logged-in user does not have names nothing.
            const QString key = userKey(item.name);
            if (!user.contains(key))
                return false;
            item.isUser = true;
            item.userValue = user.value(key);
        } else {
            item.column = columnByName(helper, item.name);
            if (item.column < 0)
                return false;
        }
        // A pair of quotes with nothing between them is how a condition writes the empty value; it
        // has to become a truly empty string for the comparisons.
        if (item.value == QLatin1String("''") || item.value == QLatin1String("\"\""))
            item.value.clear();
        items << item;
    }
    bool result = true;
    // The pointer tells the two kinds of item apart: null means a column. A user value that is
    // empty still gives a valid pointer and is compared as a user value.
    for (const Item &item : items)
        if (!holdsOne(item.name, item.column, item.op, item.value, item.isUser ? &item.userValue : nullptr))
            result = false;
    return result;
}

// Needs `helper` for a column item. hold() ensures that, as columnByName() finds no column without
// one; a user item returns before `helper` is touched.
bool detailConditions::holdsOne(const QString &name, int column, int op, const QString &value,
                                 const QString *userValue) const
{
    if (userValue)
        return compareUser(op, *userValue, value);
    omField *field = helper->colFields.value(column);
    if (!field || !object)
        return false;
    const QPair<int, int> ids = helper->colIds.value(column, qMakePair(-1, -1));
    detailValueKey key(-1, ids.first, ids.second);
    // The column belongs to a linked object, so the key also needs the link field. The name
    // decides which one, because two link fields may lead to the same object.
    if (ids.first != object->id) {
        key.linkFieldId = linkFieldFor(object, name);
        if (key.linkFieldId < 0)
            return false;
    }
    // A password never reaches the card, so a condition on one sees an empty value.
    QString record = values && !listCells::isPassword(field) ? values->value(key) : QString();
    // Dates stay as stored day numbers, which readDay() can parse. Other types are compared by
    // their display text when there is a host to make it.
    if (field->type != Enums::FT_Date && host) {
        omObject *owner = ids.first == object->id ? const_cast<omObject *>(object) : host->objById(ids.first);
        record = host->displayValue(record, owner, field, false, true);
    }

    switch (field->type) {
    case Enums::FT_Number:
    case Enums::FT_Calc: {
        double have = 0;
        double wanted = 0;
        // Both sides must read as numbers; if one does not, even "not equal" is false.
        return numberText::readNumber(record, have) && numberText::readNumber(value, wanted)
               && compareNumbers(op, have, wanted);
    }
    case Enums::FT_Date: {
        qint64 have = 0;
        qint64 wanted = 0;
        if (!readDay(record, &have))
            return false;
        // "~today" stands for the Julian day of `today`: on 1 January 2000 the record must hold
        // 2451545 to be equal.
        if (value.trimmed().compare(QLatin1String("~today"), Qt::CaseInsensitive) == 0)
            wanted = today.toJulianDay();
        else if (!readDay(value, &wanted))
            return false;
        // Dates answer only equal and not equal; the other operators give false.
        if (op == opEqual)
            return have == wanted;
        if (op == opNotEqual)
            return have != wanted;
        return false;
    }
    case Enums::FT_Combi:
        return compareChoices(op, record, value);
    default:
        return compareTexts(op, record, value);
    }
}

// Writes *key and *ref together and gets past its early checks only for a name that resolves. The
// key has the shape holdsOne() looks up: link field or -1, object id, field id.
bool detailConditions::extraColumn(MainHost *host, omObject *object, const ExportHelper *helper,
                                   const QString &name, const QList<int> &shownFieldIds, detailValueKey *key,
                                   QString *ref)
{
    const int column = columnByName(helper, name);
    if (column < 0 || !host || !object)
        return false;
    const QPair<int, int> ids = helper->colIds.value(column, qMakePair(-1, -1));
    if (ids.first == object->id) {
        omField *field = omObject::fieldByFullName(object, name);
        // A field already on the card needs no second column, as its value comes with the value
        // columns.
        if (!field || shownFieldIds.contains(field->id) || listCells::isPassword(field))
            return false;
        *key = detailValueKey(-1, object->id, field->id);
        *ref = host->columnRef(object, field, QString());
        return !ref->isEmpty();
    }
    const int linkId = linkFieldFor(object, name);
    omField *link = omObject::fieldById(object, linkId);
    omObject *linked = host->objById(ids.first);
    omField *target = linked ? omObject::fieldById(linked, ids.second) : nullptr;
    if (!link || !target || listCells::isPassword(target))
        return false;
    // The link's own reference without its last step, then the linked field's.
    QStringList parts = host->columnRef(object, link, QString()).split(Str::sepPair(), Qt::SkipEmptyParts);
    // A link reference of the steps a, b, c and a field reference of d give a, b, d. removeLast()
    // must not be called on an empty list, hence the test.
    if (!parts.isEmpty())
        parts.removeLast();
    parts << host->columnRef(linked, target, QString()).split(Str::sepPair(), Qt::SkipEmptyParts);
    *key = detailValueKey(linkId, ids.first, ids.second);
    *ref = parts.join(Str::sepPair());
    return true;
}
