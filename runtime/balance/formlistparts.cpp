#include "runtime/balance/formlistparts.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"
#include "runtime/lists/listcells.h"
#include "runtime/lists/listcore.h"


namespace formListParts {

using listCells::isImageRadio;
using listCells::stringWidth;
using listCells::suffixOf;

void Shown::takeColumns(const Columns &columns, QTableWidget *table)
{
    columnFields = columns.fields;
    hintColumns = columns.hints;
    answeredColumns = columns.answered;
    columnFieldIds = columns.ids;
    columnRefs = columns.refs;
    imageColumns = columns.imageColumns;
    columnWidths = columns.widths;
    listCore::setColumnTitles(table, columns.headers);
}

void Shown::takeConditions(const paintColumns &paint)
{
    conditionPairs = paint.refPairs;
    conditionRefs = paint.refs;
}

QStringList Shown::placedCells(const QStringList &cells) const
{
    QStringList placed{cells.value(0)};
    int next = 1;
    for (int column = 0; column < columnFields.size(); ++column) {
        if (hintColumns.at(column))
            continue;
        placed << (answeredColumns.at(column) ? cells.value(next++) : QString());
    }
    return placed;
}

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
    const QString ref = hintButton || !host ? QString() : host->columnRef(object, field, QString());
    columns.answered << !ref.isEmpty();
    if (!hintButton) {
        columns.ids << field->id;
        columns.refs << ref;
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

} // namespace formListParts
