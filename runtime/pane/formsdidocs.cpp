// The object pane as a document host: the engine is handed the pane's
// object, the card's record and the list's current row, and sends its
// requests down the pane's road; the answers, the ends of its downloads and
// of its pictures' loading go back to it.
#include "runtime/pane/formsdi.h"

#include "core/mainhost.h"
#include "runtime/detail/areadetail.h"
#include "runtime/lists/arealist.h"

void formSdi::wireDocuments()
{
    // The list's chooser and the card's document operations.
    connect(listArea, &areaList::ExportToOffice, this, &formSdi::exportToOffice);
    connect(detail, &areaDetail::ExportToOffice, this, &formSdi::exportToOffice);
}

QString formSdi::currentRowText() const
{
    return listArea->currentRowText();
}

void formSdi::sendDocumentRequest(int code, const QByteArray &data)
{
    emit RequestData(Enums::RCode(code), data);
}

void formSdi::downloadDocumentFiles(const QStringList &files)
{
    downloadFiles(files, false, true);
}

void formSdi::exportToOffice(QString templateNameExt, bool printOrSend)
{
    if (documents)
        documents->exportClicked(templateNameExt, printOrSend, QString());
    else
        logLine(QStringLiteral("formSdi %1 no document engine: %2").arg(objId).arg(templateNameExt));
}

void formSdi::documentAnswer(int code, const QByteArray &data)
{
    mainWindow->endWait();
    if (documents)
        documents->handleAnswer(code, data);
    else
        logLine(QStringLiteral("formSdi %1 no document engine: answer %2").arg(objId).arg(code));
}

void formSdi::continueDocument()
{
    if (documents)
        documents->startFileDownloads();
}

// The project pictures a document asked for are loaded: its picture step
// runs again.
void formSdi::resourcesLoaded()
{
    continueDocument();
}

void formSdi::startFileDownloads()
{
    continueDocument();
}

void formSdi::abandonDocument()
{
    if (documents && documents->busy())
        documents->abandon();
}

void formSdi::requestFailed()
{
    // The document waiting for the refused answer ends with it: the engine
    // takes one document at a time and would refuse every later one.
    if (mainWindow)
        mainWindow->endWait();
    abandonDocument();
    lastPageWanted = false;
}
