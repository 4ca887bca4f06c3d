// The link form view as a document host: the engine is handed what the view
// shows (its list, filter panels and sub-lists) and sends its requests down
// the view's road; the answers and the file downloads go back to it.
#include "runtime/views/viewformlink.h"

#include "core/mainhost.h"
#include "model/forms/omformlink.h"
#include "runtime/filters/ctrlfilterlink.h"
#include "runtime/linklists/avlistlink.h"
#include "runtime/pane/panerequests.h"
#include "runtime/sublists/avsublist.h"

#include <limits>

omForm *viewFormLink::documentForm() const
{
    return form;
}

QString viewFormLink::currentRowText() const
{
    return list->currentRowText();
}

QString viewFormLink::listSortOrder() const
{
    return list->sortOrder();
}

QString viewFormLink::listRequestPart() const
{
    if (!filterMain || !filterList)
        return QString();
    return paneRequests::filterPart(filterMain->filterItems, filterList->filterItems, -1);
}

QHash<QString, QString> viewFormLink::listTotals() const
{
    return list->totalsSpec();
}

int viewFormLink::listTotalRecords() const
{
    // A spreadsheet's list region takes one block per entry the filters let
    // through, over all pages: the answer's second count.
    return int(qMin<qint64>(list->recCount2, std::numeric_limits<int>::max()));
}

bool viewFormLink::filtersEmpty() const
{
    return !filterMain || !filterList || (filterMain->isEmpty(false) && filterList->isEmpty(false));
}

bool viewFormLink::applyFiltersChanged()
{
    return reapplyFilters(filterMain, filterList);
}

QMap<int, QString> viewFormLink::filterValues(int panel) const
{
    const ctrlFilterLink *filter = panel == 0 ? filterMain : filterList;
    return filter ? filter->filterValues() : QMap<int, QString>();
}

QString viewFormLink::sublistSortOrder(int objId) const
{
    avSublist *sublist = sublistOf(objId);
    return sublist ? sublist->sortOrder() : QString();
}

void viewFormLink::sendDocumentRequest(int code, const QByteArray &data)
{
    emit RequestData(Enums::RCode(code), data);
}

// --- the choices of a template and what comes back to the document

void viewFormLink::startFileDownloads()
{
    if (documents)
        documents->startFileDownloads();
    else
        logLine(QStringLiteral("vfl no document engine: file downloads"));
}

void viewFormLink::exportToOfficeClicked(QString templateNameExt, bool printOrSend, QString subDir)
{
    handExportClick(*this, templateNameExt, printOrSend, subDir);
}

void viewFormLink::exportToOfficeMacro(QString templateNameExt, bool printOrSend)
{
    exportToOfficeClicked(templateNameExt, printOrSend, QString());
}

void viewFormLink::documentAnswer(int code, const QByteArray &data)
{
    handDocumentAnswer(*this, code, data);
}
