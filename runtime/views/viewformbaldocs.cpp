// The balance form view as a document host: the engine is handed what the
// view shows (its card, both filter panels) and sends its requests down the
// view's road; answers 18 and 20 come back through HandleAnswer.
#include "runtime/views/viewformbal.h"

#include "model/forms/omformbal.h"
#include "runtime/balance/avcardbal.h"
#include "runtime/balance/avlistbal.h"
#include "runtime/filters/ctrlfilterbal.h"

omForm *viewFormBal::documentForm() const
{
    return form;
}

QString viewFormBal::currentRowText() const
{
    return list->currentRowText();
}

QList<QStringList> viewFormBal::cardTableTexts() const
{
    return card->tableTexts();
}

bool viewFormBal::filtersEmpty() const
{
    return filterPanel->isEmpty(false) && listFilterPanel->isEmpty(false);
}

bool viewFormBal::applyFiltersChanged()
{
    return reapplyFilters(filterPanel, listFilterPanel);
}

QMap<int, QString> viewFormBal::filterValues(int panel) const
{
    return (panel == 0 ? filterPanel : listFilterPanel)->filterValues();
}

void viewFormBal::sendDocumentRequest(int code, const QByteArray &data)
{
    emit RequestData(Enums::RCode(code), data);
}

// --- the card's document choice and the one that waited for the load

void viewFormBal::exportToOfficeClicked(QString templateNameExt, bool printOrSend)
{
    handExportClick(*this, templateNameExt, printOrSend, QString());
}

