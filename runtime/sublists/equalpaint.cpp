/*
 * Turns the link object's paint fields into colour rules and picks a row's colour from the values
 * of its condition columns. build collects the names a condition may use, has paintRules make the
 * rules from them, and then gives each distinct column that the conditions read one place in
 * conditionColumns and conditionRefs. rowColour expects its values in that same order.
 * namePositions connects the two: it leads from a name in a condition to the place of its value,
 * and several names may share a place.
 */
#include "runtime/sublists/equalpaint.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "data/transfer/exporthelper.h"
#include "model/fields/omfield.h"
#include "model/fields/ompaintfield.h"
#include "model/omobject.h"
#include "runtime/lists/listcells.h"
#include "runtime/sublists/equalcolumns.h"

namespace equalPaint {

namespace {

using listCells::isPassword;

// What a condition name stands for: the field and the key of its column.
struct Named
{
    omField *field = nullptr;
    Key key;
};

QHash<QString, Named> knownNames(ExportHelper &helper, omObject *link)
{
    // Entries left from an earlier use would otherwise be taken for names of this link object.
    helper.clear();
    for (omField *field : link->fields) {
        if (field && omField::isNumericValued(field))
            helper.columns(link->id, link->fullName(), field, QString(), QString(), -1, true, false);
    }
    // Password texts never become condition columns: their values would
    // travel in the request.
    QHash<QString, Named> names;
    for (auto it = helper.colNames.constBegin(); it != helper.colNames.constEnd(); ++it) {
        omField *field = helper.colFields.value(it.key());
        // When two columns have the same name, the first one met keeps it.
        if (!field || isPassword(field) || names.contains(it.value()))
            continue;
        names.insert(it.value(), Named{field, helper.colIds.value(it.key())});
    }
    return names;
}

// The reference of a condition column; empty when it cannot be reached.
QString conditionRef(MainHost *host, omObject *link, const QString &name, const Key &key)
{
    if (key.first == link->id)
        return host->columnRef(link, link->field(key.second), QString());
    for (omField *through : omObject::fieldsOfType(link, Enums::FT_Object)) {
        // The name shows which link to follow, as two links may lead to the same object. The dot
        // matters: without it a link named Order.Cust would also match Order.Customer.Name.
        if (!name.startsWith(through->fullName() + QLatin1Char('.')))
            continue;
        omObject *owner = host->objById(key.first);
        omField *field = owner ? owner->field(key.second) : nullptr;
        if (!field)
            return QString();
        return equalColumns::throughLink(host->columnRef(link, through, QString()),
                                         host->columnRef(owner, field, QString()));
    }
    return QString();
}

} // namespace

Rules build(MainHost *host, ExportHelper &helper, omObject *link)
{
    Rules out;
    if (!host || !link)
        return out;
    const QHash<QString, Named> names = knownNames(helper, link);
    QHash<QString, omField *> fields;
    for (auto it = names.constBegin(); it != names.constEnd(); ++it)
        fields.insert(it.key(), it.value().field);
    out.rules = paintRules::buildRules(link, fields, true, true);
    for (const paintRules::Rule &rule : qAsConst(out.rules)) {
        // The cast below relies on each rule's fieldId being that of a paint field of the link
        // object.
        omField *field = link->field(rule.fieldId);
        out.paintFields << field;
        out.paintConditions.insert(rule.fieldId,
                                   omObject::splitConditions(static_cast<const omPaintField *>(field)->formula));
    }
    for (const paintRules::Rule &rule : qAsConst(out.rules)) {
        for (const paintRules::Condition &condition : rule.conditions) {
            const Key key = names.value(condition.column).key;
            if (out.keyOfName.contains(condition.column))
                continue;
            // Two names for the same column share its place: if A and B both stand for (3, 7),
            // both get position 0 and the column is requested once.
            const int known = out.conditionColumns.indexOf(key);
            if (known >= 0) {
                out.keyOfName.insert(condition.column, key);
                out.namePositions << qMakePair(condition.column, known);
                continue;
            }
            const QString ref = conditionRef(host, link, condition.column, key);
            // A column that cannot be reached gets no position, so rowColour has no value to offer
            // for its name.
            if (ref.isEmpty())
                continue;
            out.keyOfName.insert(condition.column, key);
            // The size is read before the key is appended, which makes it the place the key is
            // about to take.
            out.namePositions << qMakePair(condition.column, int(out.conditionColumns.size()));
            out.conditionColumns << key;
            out.conditionRefs << ref;
        }
    }
    return out;
}

QString rowColour(const Rules &rules, const QStringList &values)
{
    QHash<QString, QString> named;
    named.reserve(rules.namePositions.size());
    for (const QPair<QString, int> &name : rules.namePositions) {
        // If fewer values came than there are columns, the names beyond the end are left out
        // instead of reading past the list.
        if (name.second < values.size())
            named.insert(name.first, values.at(name.second));
    }
    // Rules are tried in field order and the first that holds decides, even when its colour is
    // empty; later rules are not asked.
    const int first = paintRules::firstHoldingRule(rules.rules, named);
    return first < 0 ? QString() : rules.rules.at(first).colour;
}

} // namespace equalPaint
