/*
 * Plays the main window's part for hosted lists, cards, panes, pickers and views: their request
 * signals run into sendRequest, and the replies come back through Response. A live picker, view or
 * pane takes the answers for itself; otherwise handleAnswer shares them out between the link
 * views' card, the detail card and the list. The load calls store the record, fallback and flags
 * before they send, so the answer finds them in place whenever it comes. File calls are passed on
 * to `fileStore` and dropped when none is set.
 */
#include "tests/support/runtime/testformhost.h"

#include "core/str.h"
#include "data/engine/localrequest.h"
#include "designer/structure/structurelookups.h"
#include "model/omstructure.h"
#include "runtime/detail/areadetail.h"
#include "runtime/detail/avdetail.h"
#include "model/forms/omformemailnotify.h"
#include "model/forms/omformlink.h"
#include "runtime/lists/arealist.h"
#include "runtime/pane/formsdi.h"
#include "runtime/picker/formselect.h"
#include "runtime/views/viewform.h"
#include "runtime/views/linklistsection.h"
#include "tests/support/runtime/fakefilestore.h"

// The structure is kept by pointer, so it must outlive the host. Null is accepted: the look-ups
// then give an empty string, null, left alignment or the raw value.
TestFormHost::TestFormHost(const omStructure *s) : structure(s)
{
    logOn = false;
}

TestFormHost::~TestFormHost() = default;

QString TestFormHost::columnRef(omObject *obj, omField *field, const QString &prefix)
{
    return structure ? structureLookups(*structure).columnRef(obj, field, prefix) : QString();
}

omField *TestFormHost::fieldByPath(omObject *obj, omField *field)
{
    return structure ? structureLookups(*structure).fieldByPath(obj, field) : nullptr;
}

Qt::Alignment TestFormHost::fieldAlignment(omObject *obj, omField *field)
{
    return structure ? structureLookups(*structure).fieldAlignment(obj, field) : Qt::AlignLeft;
}

QString TestFormHost::displayValue(const QString &value, omObject *obj, omField *field, bool hideZero,
                                   bool noGroupSeparator)
{
    // A `display` function, when set, wins over the structure's formatting and so works without a
    // structure too.
    if (display)
        return display(value, obj, field, hideZero, noGroupSeparator);
    return structure ? structureLookups(*structure).displayValue(value, obj, field, hideZero, noGroupSeparator)
                     : value;
}

// For object 7 the parts are 7, L, t7, the columns, the filter, the page limit and the sort order,
// and the first column is 7 and 0 joined by Str::sepRef(). An empty filter still takes its place,
// so the page limit stays the sixth part. In a request the kind letter comes second; in an answer
// it comes first.
QString TestFormHost::listSection(areaList &list, const QString &filter)
{
    QStringList columns{QString::number(list.objectId) + Str::sepRef() + QStringLiteral("0")};
    columns << list.listColumnRefs << list.extraColumnRefs;
    return QStringList{QString::number(list.objectId), QStringLiteral("L"),
                       QStringLiteral("t%1").arg(list.objectId), columns.join(Str::sepList()), filter,
                       list.pageLimit(), list.sortOrder()}
        .join(Str::sepParts());
}

// Call this once per list: each call adds connections, and a second one would send every request
// twice.
void TestFormHost::host(areaList &list)
{
    hosted = &list;
    connect(&list, &areaList::RequestData, this,
            [this](Enums::RCode code, const QByteArray &data) { sendRequest(code, data); });
    // A page change selects no record (-1) and passes the previous one as the fallback. It reloads
    // whichever list is hosted at that moment, which a later load may have changed.
    connect(&list, &areaList::PageChanged, this, [this] {
        if (hosted)
            load(*hosted, -1, hosted->previousRecordId(), false);
    });
}

// The three stored values serve every "L" section until the next load replaces them, so two loads
// in flight would share the later one's. For rIdToSel 42 the filter is 100, Str::sepPair(), 42,
// Str::sepRef(), 0; for -1 it is empty.
void TestFormHost::load(areaList &list, int rIdToSel, int fallbackRecId, bool warnOnNavFail)
{
    hosted = &list;
    selectOnAnswer = rIdToSel;
    fallbackOnAnswer = fallbackRecId;
    warnOnAnswer = warnOnNavFail;
    // Refresh stays off until handleAnswer gets a change notice. The columns are prepared before
    // listSection reads the list's column references.
    list.setRefreshEnabled(false);
    list.markJournalRead();
    list.prepareColumns();
    // The record to select rides in the filter, as the object pane sends it.
    const QString filter = rIdToSel == -1 ? QString()
                                          : QStringLiteral("100") + Str::sepPair() + QString::number(rIdToSel)
                                                + Str::sepRef() + QStringLiteral("0");
    sendRequest(Enums::RC_FormData, listSection(list, filter).toUtf8());
}

// The three column groups are joined as they are, so a reference found in two of them is sent
// twice.
QString TestFormHost::detailSection(areaDetail &card)
{
    QStringList columns = card.valueColumns.values();
    columns << card.linkIdColumns.values() << card.conditionColumns;
    return QStringList{QString::number(card.objId), QStringLiteral("D"), QString::number(card.recId),
                       columns.join(Str::sepList())}
        .join(Str::sepParts());
}

void TestFormHost::host(areaDetail &card)
{
    hostedCard = &card;
    connect(&card, &areaDetail::RequestData, this,
            [this](Enums::RCode code, const QByteArray &data) { sendRequest(code, data); });
}

void TestFormHost::loadDetail(areaDetail &card, int recId)
{
    hostedCard = &card;
    // The record must be set first, as detailSection reads it back from the card.
    card.setRecId(recId);
    sendRequest(Enums::RC_FormData, detailSection(card).toUtf8());
}

avDetail *TestFormHost::openDetail(omForm *form, omObject *object)
{
    // A form of neither kind fails both casts and gets no card, just like one whose tabs are
    // empty.
    const auto *link = dynamic_cast<omFormLink *>(form);
    const auto *notify = dynamic_cast<omFormEmailNotify *>(form);
    if ((link && link->tabs.isEmpty()) || (notify && notify->tabs.isEmpty()) || (!link && !notify))
        return nullptr;
    auto *card = new avDetail(this, form, object);
    if (card->tabCount() == 0) {
        delete card;
        return nullptr;
    }
    host(*card);
    return card;
}

// Record -1 goes out as an empty string here, while the areaDetail section sends the number as it
// stands.
QString TestFormHost::detailSection(avDetail &card)
{
    return linkListSection::detailSection(card.objId, card.recId == -1 ? QString() : QString::number(card.recId),
                                          card.requestColumns());
}

void TestFormHost::host(avDetail &card)
{
    hostedLinkCard = &card;
    connect(&card, &avDetail::RequestData, this, [this](Enums::RCode code, const QByteArray &data, bool wait) {
        // The flag is noted before the request goes out, so it is already there when the answer
        // arrives.
        linkCardWaits << wait;
        sendRequest(code, data);
    });
}

void TestFormHost::loadDetail(avDetail &card, int recId)
{
    hostedLinkCard = &card;
    card.setRecId(recId);
    sendRequest(Enums::RC_FormData, detailSection(card).toUtf8());
}

void TestFormHost::host(formSdi &pane)
{
    hostedPane = &pane;
    connect(&pane, &formSdi::RequestData, this,
            [this](Enums::RCode code, const QByteArray &data) { sendRequest(code, data); });
    // The pane is held by a plain pointer, which must be cleared when the pane goes. The address
    // is compared because another pane may have been hosted since, and that one must stay.
    connect(&pane, &QObject::destroyed, this, [this, at = &pane] {
        if (hostedPane == at)
            hostedPane = nullptr;
    });
}

void TestFormHost::host(formSelect &picker)
{
    hostedPicker = &picker;
    connect(&picker, &formSelect::RequestData, this,
            [this](Enums::RCode code, const QByteArray &data) { sendRequest(code, data); });
}

// indexOfSignal compares text, so its signature must be in Qt's normalised form, without spaces.
// Only one of the two connections is made; with both, a view that has both signals could send a
// request twice.
void TestFormHost::host(viewForm &view)
{
    hostedView = &view;
    // By signature, as the main window connects its views: the one with the
    // wait flag where a view has it, else the shorter one.
    if (view.metaObject()->indexOfSignal("RequestData(Enums::RCode,QByteArray,bool)") != -1)
        connect(&view, SIGNAL(RequestData(Enums::RCode, QByteArray, bool)), this,
                SLOT(sendViewRequest(Enums::RCode, QByteArray, bool)));
    else
        connect(&view, SIGNAL(RequestData(Enums::RCode, QByteArray)), this,
                SLOT(sendViewRequest(Enums::RCode, QByteArray)));
}

// The string-based connect finds these slots by name and signature at run time, so a renamed one
// still compiles but no longer receives anything.
void TestFormHost::sendViewRequest(Enums::RCode code, const QByteArray &payload)
{
    sendRequest(code, payload);
}

void TestFormHost::sendViewRequest(Enums::RCode code, const QByteArray &payload, bool wait)
{
    viewWaits << qMakePair(int(code), wait);
    sendRequest(code, payload);
}

// The picker goes before the view and the view before the pane. A deleted picker or view reads as
// null through its QPointer, so the next in line takes over; null means that no window is hosted.
RequesterWindow *TestFormHost::askingWindow() const
{
    if (hostedPicker)
        return hostedPicker.data();
    if (hostedView)
        return hostedView.data();
    return hostedPane;
}

// Both the picker and the view are told here, not just the asking window, and no message is shown.
void TestFormHost::requestTimeout()
{
    hideProgress();
    if (hostedPicker)
        hostedPicker->requestFailed();
    if (hostedView)
        hostedView->requestFailed();
}

void TestFormHost::requestFailed(const QString &text)
{
    hideProgress();
    if (RequesterWindow *window = askingWindow())
        window->requestFailed();
    message(text);
}

// `from` is an index into all recorded requests, not into those of this code. With codes A, B, A
// and `from` 1, asking for A gives the last payload only. Nothing is found for requests sent while
// keepTraffic was off.
QStringList TestFormHost::sentPayloads(Enums::RCode code, int from) const
{
    QStringList payloads;
    for (int i = from; i < requests.size(); ++i)
        if (requests.at(i).first == code)
            payloads << QString::fromUtf8(requests.at(i).second);
    return payloads;
}

void TestFormHost::sendRequest(Enums::RCode code, const QByteArray &payload)
{
    // Recorded before it runs, so code that handles the answer already finds its request in the
    // list.
    if (keepTraffic)
        requests << qMakePair(int(code), payload);
    // Without a `remote` function the local road is taken even when `local` is off.
    if (local || !remote)
        localRequest::run(this, code, payload);
    else
        remote(code, payload);
}

void TestFormHost::Response(int code, const QByteArray &data, int number)
{
    // The base class and the tap see every answer, before any routing can return early.
    FakeHost::Response(code, data, number);
    if (answerTap)
        answerTap(code, data);
    // A hosted picker or pane takes every answer, as the main window routes them.
    RequesterWindow *window = askingWindow();
    // A hosted window is the sole receiver: a list or card hosted beside it gets nothing from here
    // on.
    if (window) {
        if (code < 0) {
            hideProgress();
            window->requestFailed();
            message(QString::fromUtf8(data));
        } else if (code != Enums::RC_ChangeNotice) {
            window->HandleAnswer(code, data);
        } else if (journal.add(data)) {
            // The journal has taken the notice's data by now, so the window gets the code with an
            // empty body.
            window->HandleAnswer(code, QByteArray());
        }
        return;
    }
    // A change notice goes to the journal; one that is no notice goes nowhere.
    if (code == Enums::RC_ChangeNotice) {
        if (journal.add(data))
            handleAnswer(code, QByteArray());
        return;
    }
    handleAnswer(code, data);
}

void TestFormHost::handleAnswer(int code, const QByteArray &data)
{
    // Form data is not used up here: one answer with a "D" and an "L" section can fill a card and
    // then the list below. Sections are split at "|||", and the card gets what follows the kind,
    // inner separators included.
    if (hostedLinkCard && code == Enums::RC_FormData) {
        const QStringList sections = QString::fromUtf8(data).split(QStringLiteral("|||"), Qt::SkipEmptyParts);
        for (const QString &section : sections) {
            const QString kind = section.section(Str::sepParts(), 0, 0);
            if (kind == QLatin1String("D"))
                hostedLinkCard->loadRecord(section.section(Str::sepParts(), 1).toUtf8());
            else if (kind == QLatin1String("L"))
                hostedLinkCard->clearCard();
        }
    }
    if (hostedLinkCard && code == Enums::RC_ReadValues)
        hostedLinkCard->setSmsAnswer(QString::fromUtf8(data));
    if (hostedLinkCard && code == Enums::RC_SaveValues) {
        hostedLinkCard->closeSmsDialog();
        // The same record is asked for again to show the saved values. The return keeps the answer
        // from the detail card and the list.
        loadDetail(*hostedLinkCard, hostedLinkCard->recId);
        return;
    }
    if (hostedCard && code == Enums::RC_FormData) {
        const QStringList sections = QString::fromUtf8(data).split(QStringLiteral("|||"), Qt::SkipEmptyParts);
        for (const QString &section : sections)
            if (section.section(Str::sepParts(), 0, 0) == QLatin1String("D"))
                hostedCard->loadRecord(section.section(Str::sepParts(), 1).toUtf8());
    }
    if (hostedCard && code == Enums::RC_SaveValues) {
        hostedCard->closeSmsDialog();
        loadDetail(*hostedCard, hostedCard->recId);
        return;
    }
    if (!hosted)
        return;
    switch (code) {
    case Enums::RC_FormData: {
        const QStringList sections = QString::fromUtf8(data).split(QStringLiteral("|||"), Qt::SkipEmptyParts);
        // Unlike the cards, the list is given its section whole, with the "L" still in front.
        for (const QString &section : sections) {
            if (section.section(Str::sepParts(), 0, 0) == QLatin1String("L"))
                hosted->fillList(section.toUtf8(), selectOnAnswer, fallbackOnAnswer, warnOnAnswer);
        }
        break;
    }
    case Enums::RC_Hint: {
        // The first part names the object, and the rest is joined again so that a hint text may
        // itself hold the separator. For list 7, the parts 7, a, b show a and b with the separator
        // between them.
        const QStringList parts = QString::fromUtf8(data).split(Str::sepParts());
        if (parts.size() >= 2 && parts.first().toInt() == hosted->objectId)
            hosted->showHint(code, parts.mid(1).join(Str::sepParts()));
        break;
    }
    case Enums::RC_TemplateList:
        hosted->setDocuments(data);
        break;
    case Enums::RC_ChangeNotice:
        // Ends the pause that load began.
        hosted->setRefreshEnabled(true);
        break;
    default:
        break;
    }
}

// The last argument tells the stores apart: false here, true in the cloud calls. With no
// `fileStore` the requester is not called back from here.
void TestFormHost::downloadFile(QObject *requester, const QStringList &files, bool thumbs, bool forTemplate)
{
    if (fileStore)
        fileStore->download(requester, files, thumbs, forTemplate, false);
}

void TestFormHost::cloudDownloadFile(QObject *requester, const QStringList &files, bool thumbs, bool forTemplate)
{
    if (fileStore)
        fileStore->download(requester, files, thumbs, forTemplate, true);
}

void TestFormHost::UploadFiles(QObject *requester, int objId, int recId, const QStringList &paths)
{
    if (fileStore)
        fileStore->upload(requester, objId, recId, paths, false);
}

void TestFormHost::CheckFiles(QObject *requester, int objId, int recId, const QStringList &fileNames)
{
    if (fileStore)
        fileStore->check(requester, objId, recId, fileNames);
}

void TestFormHost::DelFile(QObject *requester, int objId, int recId, const QString &fileName)
{
    if (fileStore)
        fileStore->remove(requester, objId, recId, fileName, false);
}

// The cloud call takes a single path, wrapped in a list to share `upload` with UploadFiles.
void TestFormHost::cloudPutFile(QObject *requester, int objId, int recId, const QString &path)
{
    if (fileStore)
        fileStore->upload(requester, objId, recId, {path}, true);
}

void TestFormHost::cloudMoveFile(QObject *requester, int objId, int recId, const QString &fileName,
                                 const QString &newName)
{
    if (fileStore)
        fileStore->move(requester, objId, recId, fileName, newName);
}

void TestFormHost::cloudDeleteFile(QObject *requester, int objId, int recId, const QString &fileName)
{
    if (fileStore)
        fileStore->remove(requester, objId, recId, fileName, true);
}
