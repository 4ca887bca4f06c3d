// The result form view as a document host: the engine is handed what the
// view shows and sends its requests down the view's road.
#include "runtime/views/viewformresult.h"

#include "model/forms/omformres.h"
#include "runtime/filters/ctrlfilterresult.h"
#include "runtime/results/avlistresult.h"

#include <limits>

omForm *viewFormResult::documentForm() const
{
    return form;
}

int viewFormResult::documentRecordId() const
{
    return list->curRecId;
}

QString viewFormResult::currentRowText() const
{
    return list->currentRowText();
}

QString viewFormResult::listSortOrder() const
{
    return list->sortOrder();
}

QHash<QString, QString> viewFormResult::listTotals() const
{
    return list->totalsSpec();
}

QStringList viewFormResult::listDynamicKeys() const
{
    return list->dynamicKeys();
}

QStringList viewFormResult::listDynamicRefs() const
{
    return list->dynamicRefs();
}

namespace {
int clampedCount(qint64 count)
{
    return int(qMin<qint64>(count, std::numeric_limits<int>::max()));
}
} // namespace

int viewFormResult::listTotalRecords() const
{
    // The entries of the last answer over all its pages: its second count,
    // those the filters let through (the first counts every record).
    return clampedCount(list->recCount2);
}

int viewFormResult::listRowTotal() const
{
    // What the "%1 of %2" counter shows: the answer's first count.
    return clampedCount(list->recCount);
}

bool viewFormResult::filtersEmpty() const
{
    return !hasFilterControls() && filterList->isEmpty(false);
}

bool viewFormResult::applyFiltersChanged()
{
    return reapplyFilters(filterMain, filterList);
}

QMap<int, QString> viewFormResult::filterValues(int panel) const
{
    return (panel == 0 ? filterMain : filterList)->filterValues();
}

QString viewFormResult::documentDate() const
{
    return filterMain->dateText(false);
}

QStringList viewFormResult::documentPeriod() const
{
    const QPair<QString, QString> period = filterMain->periodTexts();
    return {period.first, period.second};
}

QString viewFormResult::documentDateRequest() const
{
    return filterMain->dateText(true);
}

QString viewFormResult::documentPeriodRequest() const
{
    return filterMain->periodRequestText();
}

void viewFormResult::sendDocumentRequest(int code, const QByteArray &data)
{
    emit RequestData(Enums::RCode(code), data);
}

// --- the list's document choice and the one that waited for the list

void viewFormResult::exportToOfficeClicked(QString templateNameExt, bool printOrSend)
{
    handExportClick(*this, templateNameExt, printOrSend, QString());
}

