/*
 * Works out which columns the row-colour rules of an object read and how to request them. The
 * exporter's column names are first mapped to fields and id pairs, the rules are built over those
 * names, and only columns named by a kept rule become request columns. refPairs and refs grow
 * together, so an index in one fits the other.
 */
#include "runtime/lists/paintcolumns.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "data/transfer/exporthelper.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "runtime/lists/listcells.h"

using listCells::isPassword;

void paintColumns::prepare(MainHost *host, omObject *object, bool literalsOnly)
{
    rules.clear();
    pairs.clear();
    refPairs.clear();
    refs.clear();
    columnPairs.clear();
    if (!object || !host)
        return;
    ExportHelper columns(host);
    for (omField *field : object->fields) {
        if (field && omField::isNumericValued(field))
            columns.columns(object->id, object->fullName(), field, QString(), QString());
    }
    // Password texts never become paint columns: their values would enter the
    // request and the debug log.
    QHash<QString, omField *> named;
    QHash<QString, Pair> pairOf;
    for (auto it = columns.colNames.constBegin(); it != columns.colNames.constEnd(); ++it) {
        omField *field = columns.colFields.value(it.key());
        // When two columns share a name, the first in key order keeps it.
        if (isPassword(field) || named.contains(it.value()))
            continue;
        named.insert(it.value(), field);
        pairOf.insert(it.value(), columns.colIds.value(it.key()));
    }
    rules = paintRules::buildRules(object, named, literalsOnly);

    auto addColumn = [&](const QString &name) {
        // The name is recorded before the duplicate check, so two names for one column both find
        // their pair while the column is requested once.
        const Pair pair = pairOf.value(name);
        columnPairs.insert(name, pair);
        if (refPairs.contains(pair))
            return;
        if (pair.first == object->id) {
            refPairs << pair;
            refs << host->columnRef(object, object->field(pair.second), QString());
            return;
        }
        for (omField *link : omObject::fieldsOfType(object, 10)) {
            // Columns behind a link are named by the link's full name, a dot and the rest. The dot
            // keeps a link "Client" from matching a column of "Client2".
            if (!name.startsWith(link->fullName() + QLatin1Char('.')))
                continue;
            omObject *linked = host->objById(pair.first);
            omField *target = linked ? linked->field(pair.second) : nullptr;
            if (!target)
                return;
            // The link's last step is replaced by the target's own steps: link steps A, B and
            // target steps C, D join as A, C, D.
            QStringList steps = host->columnRef(object, link, QString()).split(Str::sepPair());
            if (!steps.isEmpty())
                steps.removeLast();
            steps << host->columnRef(linked, target, QString()).split(Str::sepPair());
            refPairs << pair;
            refs << steps.join(Str::sepPair());
            return;
        }
    };
    for (const paintRules::Rule &rule : qAsConst(rules)) {
        for (const paintRules::Condition &condition : rule.conditions) {
            addColumn(condition.column);
            if (condition.valueIsColumn)
                addColumn(condition.value);
        }
    }
    // A column that no request column serves gets no values.
    for (const Pair &pair : qAsConst(refPairs)) {
        if (!pairs.contains(pair))
            pairs << pair;
    }
}
