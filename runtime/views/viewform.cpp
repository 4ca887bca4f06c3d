#include "runtime/views/viewform.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "runtime/documenthost.h"
#include "runtime/filters/filterpanelcore.h"
#include "runtime/pane/panerequests.h"

#include <QStringList>

viewForm::viewForm(MainHost *host, int type)
    : QWidget(host ? host->mainWidget() : nullptr), formType(type), viewHost(host)
{
}

viewForm::~viewForm() = default;

void viewForm::AfterAddEdit(bool afterAddMain, int modalObjId, int rIdToSel, int sub_rIdToSel)
{
    Q_UNUSED(afterAddMain) Q_UNUSED(modalObjId) Q_UNUSED(rIdToSel) Q_UNUSED(sub_rIdToSel)
}

void viewForm::LoadData(int rIdToSel, bool warnOnNavFail)
{
    Q_UNUSED(rIdToSel) Q_UNUSED(warnOnNavFail)
}

void viewForm::Clear()
{
}

void viewForm::HandleAnswer(int code, const QByteArray &data)
{
    Q_UNUSED(code) Q_UNUSED(data)
}

void viewForm::requestFailed()
{
    if (loadStep == 1)
        filterInitDone = false;
    loadStep = 0;
    if (viewHost) {
        viewHost->hideProgress();
        viewHost->endWait();
    }
    // The document waiting for the answer ends with it; nothing stays open.
    if (auto *docs = dynamic_cast<documentHost *>(this)) {
        if (documentExport *engine = docs->documentEngine(); engine && engine->busy())
            engine->abandon();
    }
}

QString viewForm::takeFilterInit(const filterPanelCore *main, const filterPanelCore *list)
{
    if (filterInitDone)
        return QString();
    filterInitDone = true;
    QStringList texts;
    for (const filterPanelCore *panel : {main, list}) {
        const QString text = panel ? panel->filterText() : QString();
        if (!text.isEmpty())
            texts << text;
    }
    return texts.join(Str::sepSections());
}

void viewForm::filterInitAnswer(const QByteArray &data, filterPanelCore *main, filterPanelCore *list)
{
    if (viewHost)
        viewHost->endWait();
    if (!main || !list)
        return;
    for (const QByteArray &section : paneRequests::sectionBytes(data)) {
        main->setLists(section);
        list->setLists(section);
        main->apply(true);
    }
}

bool viewForm::reapplyFilters(filterPanelCore *main, filterPanelCore *list)
{
    if (!main || !list)
        return false;
    const auto mainBefore = main->filterItems;
    const auto listBefore = list->filterItems;
    main->apply(false);
    list->apply(false);
    return main->filterItems != mainBefore || list->filterItems != listBefore;
}

void viewForm::handExportClick(documentHost &docs, const QString &templateNameExt, bool printOrSend,
                               const QString &subDir)
{
    if (documentExport *engine = docs.documentEngine())
        engine->exportClicked(templateNameExt, printOrSend, subDir);
    else
        logLine(QStringLiteral("%1 no document engine: %2").arg(objectName(), templateNameExt));
}

void viewForm::handPendingExport(documentHost &docs)
{
    if (documentExport *engine = docs.documentEngine())
        engine->startPending(docs.pendingTemplate);
    else
        logLine(QStringLiteral("%1 no document engine: %2").arg(objectName(), docs.pendingTemplate));
}

void viewForm::handDocumentAnswer(documentHost &docs, int code, const QByteArray &data)
{
    if (viewHost)
        viewHost->endWait();
    if (documentExport *engine = docs.documentEngine())
        engine->handleAnswer(code, data);
    else
        logLine(QStringLiteral("%1 no document engine: answer %2").arg(objectName()).arg(code));
}

void viewForm::logLine(const QString &text) const
{
    if (viewHost && viewHost->debugLog() && logger::instance())
        logger::instance()->write(text);
}
