/*
 * Connects an export engine to a test's form host in both directions. Requests go out through
 * `road`; its answers come back through the tap set in the constructor, which passes them to the
 * engine or treats them as the end of a list load. Counters such as `reloads` let a test see what
 * the engine asked for.
 */
#include "tests/support/documents/documenttesthost.h"

#include "core/str.h"
#include "documents/documentdriver.h"
#include "model/omobject.h"
#include "runtime/lists/listpaging.h"
#include "tests/support/runtime/testformhost.h"

DocumentTestHost::DocumentTestHost(TestFormHost &r, int k, omForm *f, omObject *o)
    : road(r), kind(k), form(f), object(o)
{
    // As the program sets it in the main window.
    if (!documentMakers::current().makeExport)
        documentMakers::current().makeExport = &documentDriver::make;
    makeDocumentExport(&road);
    // A negative code abandons the export, form data ends a list load, document codes go to the
    // engine, and other codes are ignored here.
    road.answerTap = [this](int code, const QByteArray &data) {
        if (!documents)
            return;
        if (code < 0)
            documents->abandon();
        else if (code == Enums::RC_FormData)
            loadNext();
        else if ((code >= Enums::RC_DocRecord && code <= Enums::RC_TemplateFile) || code == Enums::RC_ResultDoc
                 || code == Enums::RC_ResultTable)
            documents->handleAnswer(code, data);
    };
}

DocumentTestHost::~DocumentTestHost()
{
    // The tap captures this object, so an answer arriving later would call into a destroyed host.
    road.answerTap = nullptr;
}

documentDriver *DocumentTestHost::engine() const
{
    return dynamic_cast<documentDriver *>(documents);
}

void DocumentTestHost::exportToOfficeClicked(const QString &templateNameExt, bool printOrSend, const QString &subDir)
{
    if (documents)
        documents->exportClicked(templateNameExt, printOrSend, subDir);
}

void DocumentTestHost::loadNext()
{
    ++loadNexts;
    // The wait of the load ends before the pending export starts, so it cannot end a wait the
    // export begins.
    road.hideProgress();
    road.endWait();
    if (!pendingTemplate.isEmpty()) {
        if (documents)
            documents->startPending(pendingTemplate);
        pendingTemplate.clear();
        pendingSubDir.clear();
    }
    pendingAfterLoadNext << pendingTemplate;
}

bool DocumentTestHost::applyFiltersChanged()
{
    ++filterApplies;
    const bool changed = filterEdited;
    // Reading the edit uses it up: a second call without a new edit returns false.
    filterEdited = false;
    return changed;
}

void DocumentTestHost::reloadList()
{
    ++reloads;
    const int id = object ? object->id : 0;
    // For object 12 the parts begin "12", "L", "t12"; without an object the id is 0. The form data
    // answer leads to loadNext().
    const QStringList section{QString::number(id), QStringLiteral("L"), QStringLiteral("t%1").arg(id),
                              QString::number(id) + Str::sepRef() + QStringLiteral("0"), QString(),
                              listPaging::pageLimit(1, 500), QString()};
    road.sendRequest(Enums::RC_FormData, section.join(Str::sepParts()).toUtf8());
}

void DocumentTestHost::sendDocumentRequest(int code, const QByteArray &data)
{
    road.sendRequest(Enums::RCode(code), data);
}
