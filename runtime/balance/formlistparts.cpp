#include "runtime/balance/formlistparts.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"
#include "runtime/lists/listcells.h"

#include <QLocale>
#include <QTableWidget>

namespace formListParts {

using listCells::isImageRadio;
using listCells::stringWidth;
using listCells::suffixOf;

void addColumn(Columns &columns, MainHost *host, omObject *object, omField *field, bool linkSuffix, bool hintButton)
{
    QString header = field->name;
    if ((field->type == 2 || field->type == 24) && !suffixOf(field).isEmpty())
        header += QLatin1Char('\n') + suffixOf(field);
    omField *target = field->type == 26 && host ? host->fieldByPath(object, field) : nullptr;
    if (linkSuffix && target && (target->type == 2 || target->type == 24) && !suffixOf(target).isEmpty())
        header += QLatin1Char('\n') + suffixOf(target);

    const int column = columns.fields.size();
    columns.fields << field;
    columns.headers << header;
    columns.hints << hintButton;
    if (!hintButton) {
        columns.ids << field->id;
        columns.refs << (host ? host->columnRef(object, field, QString()) : QString());
    }

    if (field->type == 1 && stringWidth(field) != 0) {
        columns.widths.insert(column, stringWidth(field));
    } else if (isImageRadio(field)) {
        columns.imageColumns.insert(column, field->name);
    } else if (field->type == 10 && host) {
        omObject *linked = host->objById(static_cast<omObjLinkField *>(field)->linkedObjectId);
        omField *first = linked ? omObject::firstValueField(linked) : nullptr;
        if (stringWidth(first) != 0)
            columns.widths.insert(column, stringWidth(first));
        else if (isImageRadio(first))
            columns.imageColumns.insert(column, field->name);
    } else if (target && isImageRadio(target)) {
        columns.imageColumns.insert(column, field->name);
    }
}

bool readHeader(const QStringList &parts, int pageSize, bool exactlyFive, listPaging::PageState &state,
                QStringList *rows)
{
    if (parts.size() < 5 || (exactlyFive && parts.size() != 5))
        return false;
    bool okTotal = false;
    bool okFiltered = false;
    bool okPage = false;
    const qint64 total = parts.at(1).toLongLong(&okTotal);
    const qint64 filtered = parts.at(2).toLongLong(&okFiltered);
    const int page = parts.at(3).toInt(&okPage);
    if (!okTotal || !okFiltered || !okPage)
        return false;
    state.totalCount = total;
    state.filteredCount = filtered;
    state.totalPages = listPaging::pageCount(total, pageSize);
    state.filteredPages = listPaging::pageCount(filtered, pageSize);
    state.currentPage = qMax(1, page);
    *rows = parts.at(4).split(Str::sepList(), Qt::SkipEmptyParts);
    return true;
}

void readConditionCells(MainHost *host, const paintColumns &paint, const QStringList &cells, int first,
                        QMap<Pair, QStringList> &values)
{
    int index = first;
    for (const Pair &pair : paint.refPairs) {
        const QString raw = cells.value(index++);
        omObject *owner = host ? host->objById(pair.first) : nullptr;
        omField *field = owner ? omObject::fieldById(owner, pair.second) : nullptr;
        if (!field)
            continue;
        values[pair] << (host ? host->displayValue(raw, owner, field, false, false) : raw);
    }
}

void paintRows(QTableWidget *table, const paintColumns &paint, QMap<Pair, QStringList> values,
               const QList<int> &filledRows, paintRules::CellReader readCell)
{
    if (paint.pairs.isEmpty() || paint.rules.isEmpty())
        return;
    for (int row : filledRows) {
        QHash<Pair, QString> rowValues;
        for (auto it = values.begin(); it != values.end(); ++it) {
            if (!it.value().isEmpty())
                rowValues.insert(it.key(), it.value().takeFirst());
        }
        QHash<QString, QString> named;
        for (auto it = paint.columnPairs.constBegin(); it != paint.columnPairs.constEnd(); ++it) {
            if (rowValues.contains(it.value()))
                named.insert(it.key(), rowValues.value(it.value()));
        }
        const int rule = paintRules::firstHoldingRule(paint.rules, named, readCell);
        if (rule < 0 || paint.rules.at(rule).colour.isEmpty())
            continue;
        for (int column = 0; column < table->columnCount(); ++column) {
            if (QTableWidgetItem *item = table->item(row, column))
                item->setData(Qt::BackgroundRole, paint.rules.at(rule).colour);
        }
    }
}

bool readLocaleNumber(const QString &text, double &value)
{
    bool ok = false;
    value = QLocale().toDouble(text.trimmed(), &ok);
    return ok;
}

} // namespace formListParts
