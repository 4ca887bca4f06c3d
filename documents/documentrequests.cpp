/*
 * Writes the request texts for a document's data and reads the answers back into the document
 * state. Both directions depend on the same field map: its column numbers go out with the field
 * paths, and the answers are matched to marker names by those numbers, so the map must not be
 * rebuilt between a request and its answer. Parts, list items and pairs are divided by the Str
 * separators, and answerItems() is the common first step of reading. Values are converted through
 * documentValues before they are stored under "[name]".
 */
#include "documents/documentrequests.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "data/transfer/exporthelper.h"
#include "documents/documentstate.h"
#include "documents/documentvalues.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omformchild.h"
#include "model/omobject.h"

#include <algorithm>

namespace {

QByteArray joinParts(const QStringList &parts)
{
    return parts.join(Str::sepParts()).toUtf8();
}

QString withId(int objId, const QString &items)
{
    const QString id = documentRequests::idItem(objId);
    // The id column goes first, and without other columns it stands alone with no trailing
    // separator.
    return items.isEmpty() ? id : id + Str::sepList() + items;
}

} // namespace

QString documentRequests::columnItems(const QHash<int, QString> &refs)
{
    // A QHash has no fixed key order; sorting makes equal column sets give equal request texts.
    QList<int> columns = refs.keys();
    std::sort(columns.begin(), columns.end());
    QStringList items;
    for (const int column : columns)
        items << QString::number(column) + Str::sepPair() + refs.value(column);
    return items.join(Str::sepList());
}

QString documentRequests::idItem(int objId)
{
    return QStringLiteral("-1") + Str::sepPair() + QString::number(objId) + QStringLiteral("||+0");
}

QByteArray documentRequests::record(int objId, int recId, const QString &templatePath, const QHash<int, QString> &refs)
{
    return joinParts({QString::number(objId), QString::number(recId), templatePath, columnItems(refs)});
}

QByteArray documentRequests::mainList(int objId, const QHash<int, QString> &refs, const QString &listPart,
                                      const QString &sort)
{
    return joinParts({QString::number(objId), withId(objId, columnItems(refs)), listPart, sort});
}

QString documentRequests::childCondition(MainHost *host, int mainObjId, const omFormChild &child, int recId)
{
    QString link;
    if (child.relation == 2) {
        // With main object 3 and child object 7 the link is 1; with the two swapped it is 2.
        link = QString::number(mainObjId < child.childObjId ? 1 : 2);
    } else if (child.relation == 1 && host) {
        omObject *childObject = host->objById(child.childObjId);
        const QList<omField *> links = childObject ? omObject::linkFieldsTo(childObject, mainObjId) : QList<omField *>();
        // A child object that is not found and one without a link field to the main object both
        // end here with an empty condition.
        if (links.isEmpty())
            return QString();
        // When several fields link to the main object, the first one returned decides.
        link = QString::number(links.first()->id);
    } else {
        return QString();
    }
    return QStringLiteral("10") + Str::sepPair() + link + Str::sepRef() + QString::number(recId);
}

QByteArray documentRequests::childList(int id, const QString &table, int childObjId,
                                       const QHash<int, QString> &childRefs, const QString &condition,
                                       const QString &sort)
{
    return joinParts({QString::number(id), table, withId(childObjId, columnItems(childRefs)), condition, sort});
}

QByteArray documentRequests::linkedRecords(ExportHelper &map, MainHost *host, const QList<omField *> &linkFields,
                                           const QMap<int, QString> &filterTexts)
{
    map.clear();
    QStringList sections;
    for (omField *field : linkFields) {
        const auto *link = dynamic_cast<const omObjLinkField *>(field);
        omObject *linked = link && host ? host->objById(link->linkedObjectId) : nullptr;
        // An unresolved link adds no section, so there can be fewer sections than link fields.
        // Each section names its object by id and does not rely on position.
        if (!linked)
            continue;
        // Only this section's columns go into it; their numbers run on.
        QHash<int, QString> before = map.colRefs;
        for (omField *linkedField : linked->fields)
            map.columns(linked->id, linked->fullName(), linkedField, field->fullName(), QString(), -1, true, false);
        // `colRefs` still holds the columns of earlier links. If those took 1 to 4, only the keys
        // added after the copy was made belong to this section.
        QHash<int, QString> own;
        for (auto it = map.colRefs.cbegin(); it != map.colRefs.cend(); ++it)
            if (!before.contains(it.key()))
                own.insert(it.key(), it.value());
        bool ok = false;
        // "12" gives record 12, while an empty or non-numeric filter text gives 0. The section is
        // sent in either case.
        const int recId = filterTexts.value(field->id).trimmed().toInt(&ok);
        sections << QString::fromUtf8(joinParts({QString::number(linked->id), QString::number(ok ? recId : 0),
                                                 columnItems(own)}));
    }
    return sections.join(Str::sepSections()).toUtf8();
}

QByteArray documentRequests::resultRows(const documentState &state, const resultParts &parts)
{
    // `names` must run parallel to the columns followed by the indexes: "f0" stands for the id
    // column, and every later append to one side is matched by one to `names`.
    QStringList columns{idItem(parts.objId)};
    QStringList names{QStringLiteral("f0")};
    const ExportHelper &map = *state.fieldMap;
    QList<int> mapColumns = map.colRefs.keys();
    std::sort(mapColumns.begin(), mapColumns.end());
    for (const int column : mapColumns) {
        columns << QString::number(column) + Str::sepPair() + map.colRefs.value(column);
        // A column without a name still adds an empty entry, which keeps the later names in
        // position.
        names << map.colNames.value(column);
    }
    for (int i = 0; i < parts.dynamicKeys.size(); ++i) {
        // value() yields an empty path when there are fewer paths than keys.
        QString path = parts.dynamicRefs.value(i);
        // The order of the two replacements matters: the other way round, the separators just put
        // in for sepPair would be turned into "||+" as well. No sepPair may stay in the path,
        // since that separator divides the key from it.
        path.replace(Str::sepRef(), QStringLiteral("||+")).replace(Str::sepPair(), Str::sepRef());
        columns << parts.dynamicKeys.at(i) + Str::sepPair() + path;
        names << parts.dynamicKeys.at(i);
    }
    QStringList indexes;
    for (auto it = state.resultColumns.cbegin(); it != state.resultColumns.cend(); ++it) {
        indexes << QString::number(it.key());
        names << it.value().first;
    }
    // Post-calculations come after the result columns in both lists, so index and name stay
    // paired.
    for (auto it = state.postCalcColumns.cbegin(); it != state.postCalcColumns.cend(); ++it) {
        indexes << QString::number(it.key());
        names << it.value().first;
    }
    QStringList request{QString::number(parts.formId), columns.join(Str::sepList()), indexes.join(QLatin1Char(',')),
                        names.join(Str::sepList()), parts.listPart, parts.sort, parts.dateText, parts.periodText};
    // The keys form a ninth part, present only for a column field; otherwise the request ends
    // after the period text.
    if (parts.columnField)
        request << parts.dynamicKeys.join(Str::sepList());
    return joinParts(request);
}

bool documentRequests::withoutRows(const QList<QPair<int, QString>> &items)
{
    // No items at all also count as no rows.
    for (const auto &item : items) {
        if (!item.second.isEmpty())
            return false;
    }
    return true;
}

QList<QPair<int, QString>> documentRequests::answerItems(const QString &text)
{
    QList<QPair<int, QString>> items;
    for (const QString &item : text.split(Str::sepList())) {
        const QStringList pieces = item.split(Str::sepPair());
        bool ok = false;
        const int column = pieces.value(0).toInt(&ok);
        // "3||,Oak||:x||,1" gives only (3, "Oak"), as "x" is no number. "5||," is kept with an
        // empty value, which withoutRows() relies on. A value that itself holds the pair separator
        // makes three pieces and is dropped.
        if (pieces.size() == 2 && ok)
            items << qMakePair(column, pieces.at(1));
    }
    return items;
}

void documentRequests::fillRecord(QMap<QString, QString> &values, const ExportHelper &map, const QString &items,
                                  const documentValueRules &rules, const QString &templatePath)
{
    const documentValues conversion(rules, templatePath);
    for (const auto &item : answerItems(items)) {
        // Columns the map does not name are ignored. Values under other names stay as they were,
        // so several answers can add to the same map.
        if (!map.colNames.contains(item.first))
            continue;
        values.insert(QLatin1Char('[') + map.colNames.value(item.first) + QLatin1Char(']'),
                      conversion.text(item.second, map.colFields.value(item.first)));
    }
}

bool documentRequests::readRecordAnswer(documentState &state, const QByteArray &data, const documentValueRules &rules)
{
    const QStringList parts = QString::fromUtf8(data).split(Str::sepParts(), Qt::SkipEmptyParts);
    // Comparing the path keeps an answer for another template out of this document. Empty parts
    // were skipped in the split, so an answer with no items has too few parts and fails here too.
    if (parts.size() < 2 || parts.first() != state.templatePath)
        return false;
    fillRecord(state.recordValues, *state.fieldMap, parts.at(1), rules, state.templatePath);
    return true;
}

void documentRequests::readLinkedRecords(documentState &state, const QByteArray &data, const documentValueRules &rules)
{
    // The linked values join the record's own in `recordValues`; an equal name is overwritten by
    // the later section.
    for (const QString &section : QString::fromUtf8(data).split(Str::sepSections(), Qt::SkipEmptyParts))
        fillRecord(state.recordValues, *state.fieldMap, section, rules, state.templatePath);
}

void documentRequests::fillLists(QMap<QString, QStringList> &lists, const ExportHelper &map, bool child,
                                 const QString &items, const documentValueRules &rules, const QString &templatePath)
{
    const QHash<int, QString> &names = child ? map.childNames : map.colNames;
    const QHash<int, omField *> &fields = child ? map.childFields : map.colFields;
    const documentValues conversion(rules, templatePath);
    const QList<QPair<int, QString>> columns = answerItems(items);
    // This is judged over all columns together, because one empty column alone may be a single row
    // with an empty value.
    const bool empty = withoutRows(columns);
    for (const auto &item : columns) {
        if (!names.contains(item.first))
            continue;
        const omField *field = fields.value(item.first);
        // Splitting an empty text gives one empty entry, which would look like a row. For
        // "1||,Oak||:2||," that is right, as column 2 then matches the one row of column 1; when
        // every column is empty, the lists must have no entries.
        QStringList rows = empty ? QStringList() : item.second.split(Str::sepRef());
        for (QString &row : rows)
            row = conversion.text(row, field);
        lists.insert(QLatin1Char('[') + names.value(item.first) + QLatin1Char(']'), rows);
    }
}

void documentRequests::readResultRows(documentState &state, const QByteArray &data, const documentValueRules &rules)
{
    const QString text = QString::fromUtf8(data);
    // Empty data leaves the earlier lists in place; they are cleared only once there is an answer
    // to read.
    if (text.isEmpty())
        return;
    state.listValues.clear();
    const ExportHelper &map = *state.fieldMap;
    const documentValues conversion(rules, state.templatePath);
    const QList<QPair<int, QString>> columns = answerItems(text);
    const bool empty = withoutRows(columns);
    for (const auto &item : columns) {
        const bool fieldColumn = map.colNames.contains(item.first);
        // The number is looked up among the field columns, then the result columns, then the
        // post-calculations. The 0 paired with a field column is a filler that is not used, and an
        // unknown number gives an empty name, which the next check skips.
        const auto column = fieldColumn ? qMakePair(map.colNames.value(item.first), 0)
                            : state.resultColumns.contains(item.first) ? state.resultColumns.value(item.first)
                                                                       : state.postCalcColumns.value(item.first);
        if (column.first.isEmpty())
            continue;
        // A field column by its field's type, a result column as a number.
        const omField *field = fieldColumn ? map.colFields.value(item.first) : nullptr;
        // As in fillLists(), an answer without rows must give empty lists and not one blank row.
        QStringList rows = empty ? QStringList() : item.second.split(Str::sepRef());
        for (QString &row : rows)
            row = fieldColumn ? conversion.text(row, field) : conversion.numberText(row, column.second);
        state.listValues.insert(QLatin1Char('[') + column.first + QLatin1Char(']'), rows);
    }
}
